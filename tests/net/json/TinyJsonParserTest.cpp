// The TinyJson parser: text -> value tables and the exact error trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/json/TinyJson.h"
#include "net/json/TinyJsonParser.h"
#include "platform/foundation/Log.h"

namespace {

// Each call builds a new parser, so nothing from an earlier case carries over; when error is given
// it receives the error the parser reports.
ns::Value parse(const std::string& text, ns::ErrorPtr* error = nullptr) {
    return TinyJsonParser::create()->objectWithString(std::string_view(text), error);
}

// The trace as "code:text" entries, first error first.
std::vector<std::string> traceOf(const std::string& text) {
    // A fresh parser, so errorTrace holds only the errors of this one parse.
    auto parser = TinyJsonParser::create();
    ns::ErrorPtr error;
    // Every text passed here must fail, which the parser signals by returning nil.
    EXPECT_TRUE(parser->objectWithString(std::string_view(text), &error).isNil()) << text;
    std::vector<std::string> out;
    for (const auto& e : parser->errorTrace()) {
        EXPECT_EQ(e->domain(), "org.quernhal.JSON.ErrorDomain");
        // Entries take the form code:description, e.g. "9:Trailing comma disallowed in array", to
        // match the tables in FailsWithTheChainedTrace.
        out.push_back(std::to_string(e->code()) + ":" + e->localizedDescription());
    }
    // The error handed back through the pointer must be the trace's last, outermost entry; with an
    // empty trace nothing is compared here and the empty result fails against the expected list
    // instead.
    if (!parser->errorTrace().empty()) {
        EXPECT_EQ(error, parser->errorTrace().back());
    }
    return out;
}

}  // namespace

// The cases cover \v and \f as whitespace, a repeated key keeping its last value, elements with no
// comma between them, -0 read as 0, every short escape, and surrogate pairs in either letter case.
TEST(TinyJsonParser, DecodesValues) {
    struct Case {
        std::string text;
        ns::Value expected;
    };
    const Case cases[] = {
        {"{\"a\":1}", ns::Value::dictionary({{"a", 1}})},
        {"[1 2]", ns::Value::array({1, 2})},
        {"[true,false,null]", ns::Value::array({true, false, ns::Value::null()})},
        {"\v\f [ \"x\" ] \r\n", ns::Value::array({"x"})},
        {"{\"a\":1,\"a\":2}", ns::Value::dictionary({{"a", 2}})},
        {"[9223372036854775807,-9223372036854775807,0,-0]",
         ns::Value::array({INT64_MAX, -INT64_MAX, 0, 0})},
        {"[\"a\\\"\\\\\\/\\b\\f\\n\\r\\t\",\"\"]", ns::Value::array({"a\"\\/\b\f\n\r\t", ""})},
        {"[\"\\u00e9\\uD83D\\uDE00\\ud83d\\udfff\"]", ns::Value::array({"\xC3\xA9\xF0\x9F\x98\x80\xF0\x9F\x9F\xBF"})},
        {"[\"\xE4\xB8\xAD\xE6\x96\x87\"]", ns::Value::array({"\xE4\xB8\xAD\xE6\x96\x87"})},
        {"[1]\0garbage after the zero", ns::Value::array({1})},
    };
    // Each case gets its own parse, and a mismatch prints the value that came back.
    for (const auto& c : cases) {
        const ns::Value v = parse(c.text);
        EXPECT_TRUE(v.isEqual(c.expected)) << c.text << " gave " << v.description();
    }
    // The embedded zero case needs the full length.
    const std::string withZero("[1]\0x", 5);
    // A string literal ends at its zero byte, so the table case above is only "[1]"; built with
    // length 5 the text keeps the zero and the byte after it, and still yields [1], so nothing
    // past the zero is read as JSON.
    EXPECT_TRUE(parse(withZero).isEqual(ns::Value::array({1})));
}

// Integers outside the int64 range keep their source text, as do fractions and exponents:
// 9223372036854775808 is 2^63, one past INT64_MAX, and 20000000000000000000 lies past even the
// unsigned 64-bit range.
TEST(TinyJsonParser, KeepsLargeAndFractionalNumbersExact) {
    const ns::Value v = parse("[9223372036854775808,20000000000000000000,-9223372036854775808,0.1,1.5e300,-2E-5]");
    // An ASSERT, so the indexing below never runs on a short array.
    ASSERT_EQ(v.count(), 6u);
    EXPECT_EQ(v[0].decimalText(), "9223372036854775808");
    EXPECT_EQ(v[1].decimalText(), "20000000000000000000");
    EXPECT_EQ(v[2].decimalText(), "-9223372036854775808");
    EXPECT_EQ(v[3].decimalText(), "0.1");
    EXPECT_EQ(v[4].decimalText(), "1.5e300");
    // The exponent letter and its sign come back as written, not re-rendered.
    EXPECT_EQ(v[5].decimalText(), "-2E-5");
    // Integers up to 2^63 - 1 either way keep their exact value.
    const ns::Value limits = parse("[9223372036854775807,-9223372036854775807,0,-0,1234567890123456789]");
    EXPECT_EQ(limits[0].kind(), ns::ValueKind::Integer);
    EXPECT_EQ(limits[0].longLongValue(), INT64_MAX);
    EXPECT_EQ(limits[1].longLongValue(), -INT64_MAX);
    EXPECT_EQ(limits[2].longLongValue(), 0);
    // Negative zero comes back as the integer 0, not as a floating value.
    EXPECT_EQ(limits[3].kind(), ns::ValueKind::Integer);
    EXPECT_EQ(limits[4].longLongValue(), 1234567890123456789);
}

// Inside a container an inner failure is followed by the container's own error, so "[01]" yields a
// number error and then "Expected value while parsing array"; errors at the top level, and any
// input that is not valid UTF-8, give a single entry.
TEST(TinyJsonParser, FailsWithTheChainedTrace) {
    struct Case {
        std::string text;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {"[1,]", {"9:Trailing comma disallowed in array"}},
        {"{\"a\":1,}", {"9:Trailing comma disallowed in object"}},
        {"1", {"4:Valid fragment, but not JSON"}},
        {"\"s\"", {"4:Valid fragment, but not JSON"}},
        {"[1] x", {"10:Garbage after JSON"}},
        {"", {"11:Unexpected end of string"}},
        {"[01]", {"2:Leading 0 disallowed in number", "3:Expected value while parsing array"}},
        {"[-]", {"2:No digits after initial minus", "3:Expected value while parsing array"}},
        {"[+1]", {"2:Leading + disallowed in number", "3:Expected value while parsing array"}},
        {"[1.]", {"2:No digits after decimal point", "3:Expected value while parsing array"}},
        {"[1e+]", {"2:No digits after exponent", "3:Expected value while parsing array"}},
        {"[tru]", {"3:Expected 'true'", "3:Expected value while parsing array"}},
        {"[fals]", {"3:Expected 'false'", "3:Expected value while parsing array"}},
        {"[nul]", {"3:Expected 'null'", "3:Expected value while parsing array"}},
        {"[x]", {"3:Unrecognised leading character", "3:Expected value while parsing array"}},
        {"{1:2}", {"3:Object key string expected"}},
        {"{\"a\" 1}", {"3:Expected ':' separating key and value"}},
        {"{\"a\":}", {"3:Unrecognised leading character", "3:Object value expected for key: a"}},
        {"{\"a\":1", {"11:End of input while parsing object"}},
        {"[1", {"11:End of input while parsing array"}},
        {"[\"abc", {"5:Unescaped control character '0x0'", "3:Expected value while parsing array"}},
        {"[\"a\tb\"]", {"5:Unescaped control character '0x9'", "3:Expected value while parsing array"}},
        {"[\"\\", {"11:Unexpected EOF while parsing string", "3:Expected value while parsing array"}},
        {"[\"\\x\"]", {"8:Illegal escape sequence '0x78'", "3:Expected value while parsing array"}},
        {"[\"\\u12x4\"]",
         {"6:Missing hex digit in quad", "6:Missing hex quad", "6:Broken unicode character",
          "3:Expected value while parsing array"}},
        {"[\"\\ud83d\"]",
         {"6:Missing low character in surrogate pair", "6:Broken unicode character",
          "3:Expected value while parsing array"}},
        {"[\"\\ud83d\\u0041\"]",
         {"6:Invalid low surrogate char", "6:Broken unicode character", "3:Expected value while parsing array"}},
        {"[\"\\ude00\"]",
         {"6:Invalid high character in surrogate pair", "6:Broken unicode character",
          "3:Expected value while parsing array"}},
        {"{\"k\":\"\\q\"}", {"8:Illegal escape sequence '0x71'", "3:Object value expected for key: k"}},
        {"{\"\\q\":1}", {"8:Illegal escape sequence '0x71'", "3:Object key string expected"}},
        {"[\"\xC3\x28\"]", {"12:Input was 'nil'"}},
        // Text that is not UTF-8 anywhere: in a key, cut short, outside any
        // string, past a zero byte, or where the parse failed before it.
        {"{\"\xE6\x97\":1}", {"12:Input was 'nil'"}},
        {"[\"\xE6\x97", {"12:Input was 'nil'"}},
        {"[1]\xFF", {"12:Input was 'nil'"}},
        {std::string("[1]\0\xFF", 5), {"12:Input was 'nil'"}},
        {"[1 2, \"\xFF\"]", {"12:Input was 'nil'"}},
    };
    // Whole traces are compared, so both the order and the number of entries matter.
    for (const auto& c : cases) EXPECT_EQ(traceOf(c.text), c.trace) << "input: " << c.text;

    // The chain: the last error's underlying error is the one before it.
    auto parser = TinyJsonParser::create();
    // "[01]" gives the two-entry trace that the checks below inspect.
    parser->objectWithString(std::string_view("[01]"));
    ASSERT_EQ(parser->errorTrace().size(), 2u);
    // Each error's underlying error is the one recorded before it, and the first has none.
    EXPECT_EQ(parser->errorTrace()[1]->underlyingError(), parser->errorTrace()[0]);
    EXPECT_FALSE(parser->errorTrace()[0]->underlyingError());
    // A nil input gives nil, and indexing a nil value with a key also yields nil; the same
    // parser's trace now ends with this call's error.
    EXPECT_EQ(parser->objectWithString(ns::Value())["x"], ns::Value());
    EXPECT_EQ(parser->errorTrace().back()->localizedDescription(), "Input was 'nil'");
}

// Depth 512 is accepted, and 513 fails with "Nested too deep" as the first entry.
TEST(TinyJsonParser, LimitsNestingTo512) {
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    EXPECT_FALSE(parse(nested(512)).isNil());
    const auto trace = traceOf(nested(513));
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "7:Nested too deep");
    // 200000 unclosed brackets must still end in a failure with a trace.
    EXPECT_FALSE(traceOf(std::string(200000, '[')).empty());
}

// The convenience function logs one line for a failed parse and nothing for a successful one.
TEST(TinyJsonParser, ConvenienceLogsTheTrace) {
    std::vector<std::string> logged;
    // setLogSink returns the sink it replaces, which is put back below so that later tests log as
    // before.
    auto previous = ns::setLogSink([&](const std::string& text) { logged.push_back(text); });
    EXPECT_TRUE(JSONValue("[1,]").isNil());
    EXPECT_TRUE(JSONValue("{\"a\":[1]}")["a"].isEqual(ns::Value::array({1})));
    ns::setLogSink(previous);
    ASSERT_EQ(logged.size(), 1u);
    // rfind from position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(logged[0].rfind("-JSONValue failed. Error trace is: ", 0), 0u);
    EXPECT_NE(logged[0].find("Trailing comma disallowed in array"), std::string::npos);
}
