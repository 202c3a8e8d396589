// The JetJson decoder: text -> value tables, exact error tables (texts,
// byte index, line number), options, the object cache and the collection
// forms.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "net/json/JSONDecoder.h"
#include "net/json/JTException.h"
#include "net/json/JTMutableArray.h"
#include "net/json/JTMutableDictionary.h"
#include "net/json/JetJsonDeserializing.h"

namespace {

// Builds a fresh decoder for every call, so no cache state carries over between checks; a failure
// gives a nil value and fills error when a pointer is passed.
ns::Value decode(const std::string& text, unsigned options = 0, ns::ErrorPtr* error = nullptr) {
    return JSONDecoder::decoderWithParseOptions(options)->objectWithUTF8String(text.data(), text.size(), error);
}

// Turns one decode into a single string for table checks: the error text on failure, or a marker
// when decoding worked or failed without an error; every failure must also carry domain
// JTErrorDomain and code -1.
std::string messageOf(const std::string& text, unsigned options = 0) {
    ns::ErrorPtr error;
    const ns::Value v = decode(text, options, &error);
    if (!v.isNil()) return "<decoded>";
    if (!error) return "<no error>";
    EXPECT_EQ(error->domain(), "JTErrorDomain");
    EXPECT_EQ(error->code(), -1);
    return error->localizedDescription();
}

// Shared by the cases where the scanner meets something it cannot start any token with.
const std::string kUnexpectedToken =
    "Unexpected token, wanted '{', '}', '[', ']', ',', ':', 'true', 'false', 'null', '\"STRING\"', 'NUMBER'.";

}  // namespace

TEST(JetJsonDecoder, DecodesValuesOfEveryKind) {
    struct Case {
        std::string text;
        ns::Value expected;
    };
    const Case cases[] = {
        {"[]", ns::Value(ns::Array{})},
        {"{}", ns::Value(ns::Dictionary{})},
        {"[true,false,null]", ns::Value::array({true, false, ns::Value::null()})},
        {"{\"a\":1,\"a\":2}", ns::Value::dictionary({{"a", 2}})},
        {"[1,-1,0,9223372036854775807,-9223372036854775808]",
         ns::Value::array({1, -1, 0, INT64_MAX, INT64_MIN})},
        {"[18446744073709551615]", ns::Value::array({UINT64_MAX})},
        {"[1.5,-2e3,1E-2]", ns::Value::array({1.5, -2000.0, 0.01})},
        {"[\"\",\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"]", ns::Value::array({"", "a\"b\\c/d\b\f\n\r\t"})},
        {"[\"\\u00e9\\u4E2D\\ud83d\\ude00\"]", ns::Value::array({"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"})},
        {"[\"\\uD83D\\uDFFF\"]", ns::Value::array({"\xF0\x9F\x9F\xBF"})},
        {"[\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"]", ns::Value::array({"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"})},
        {" \r\n\t{ \"k\" : [ { } , [ ] ] } \n", ns::Value::dictionary({{"k", ns::Value::array({ns::Value(ns::Dictionary{}), ns::Value(ns::Array{})})}})},
    };
    for (const auto& c : cases) {
        ns::ErrorPtr error;
        const ns::Value v = decode(c.text, 0, &error);
        // On a mismatch, the message shows the input, what came out and any error text.
        EXPECT_TRUE(v.isEqual(c.expected)) << c.text << " gave " << v.description()
                                           << (error ? " / " + error->localizedDescription() : "");
    }
}

TEST(JetJsonDecoder, KeepsNumberKinds) {
    // 9223372036854775808 is one past INT64_MAX, so it becomes Unsigned; -0 stays a Double so its
    // sign bit survives; 2.0 stays a Double even though it is whole.
    const ns::Value v = decode("[1,-1,9223372036854775808,-0,2.0]");
    EXPECT_EQ(v[0].kind(), ns::ValueKind::Integer);
    EXPECT_EQ(v[1].kind(), ns::ValueKind::Integer);
    EXPECT_EQ(v[2].kind(), ns::ValueKind::Unsigned);
    EXPECT_EQ(v[2].unsignedLongLongValue(), 9223372036854775808ULL);
    ASSERT_EQ(v[3].kind(), ns::ValueKind::Double);
    EXPECT_TRUE(std::signbit(v[3].doubleValue()));
    EXPECT_EQ(v[4].kind(), ns::ValueKind::Double);
    // A repeated key keeps its first position and takes the last value.
    const ns::Value d = decode("{\"a\":1,\"b\":2,\"a\":3}");
    // Keys come out in first-seen order, a then b.
    ASSERT_EQ(d.asDictionary().keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d["a"].intValue(), 3);
}

TEST(JetJsonDecoder, ReadsNumbersOfEveryDigitCount) {
    // Digits are read eight at a time: every count around those steps, with
    // a non-digit right after a step, in integers and fractions.
    const std::string digits = "1234567890987654321";
    // At 19 digits the value, about 1.23e18, still fits in int64, so its negation is checked as
    // signed as well.
    for (std::size_t n = 1; n <= digits.size(); ++n) {
        const std::string integer = digits.substr(0, n);
        // The fraction form puts the same digits after "0." and ends with an exponent, so a
        // non-digit follows the digit run there too.
        const std::string fraction = "0." + digits.substr(0, n) + "e1";
        const ns::Value v = decode("[" + integer + ",-" + integer + "," + fraction + "]");
        ASSERT_EQ(v.count(), 3u) << n;
        EXPECT_EQ(v[0].unsignedLongLongValue(), std::stoull(integer)) << n;
        EXPECT_EQ(v[1].longLongValue(), -std::stoll(integer)) << n;
        EXPECT_EQ(v[2].doubleValue(), std::strtod(fraction.c_str(), nullptr)) << n;
    }
    EXPECT_EQ(decode("[18446744073709551615]")[0].unsignedLongLongValue(), 18446744073709551615ULL);
    EXPECT_TRUE(decode("[18446744073709551616]").isNil());  // one past: refused, not wrapped
    // Eight digits, one full step, then a colon: the text is refused.
    EXPECT_TRUE(decode("[12345678:]").isNil());
}

TEST(JetJsonDecoder, FailsWithTheExactMessage) {
    struct Case {
        std::string text;
        std::string message;
        unsigned options = 0;
    };
    // The cases pin each message. Top-level scalars are refused once whitespace follows them,
    // while a bare number running to the end of the buffer reads as an invalid number. Numbers out
    // of range name the value and the limit, and string errors name the offending byte or escape.
    // Without options, comments and form feed are not whitespace.
    const Case cases[] = {
        {"", "Reached the end of the buffer."},
        {"   ", kUnexpectedToken},
        {"1 ", "Expected either '[' or '{'."},
        {"1", "Invalid number."},
        {"\"s\" ", "Expected either '[' or '{'."},
        {"true ", "Expected either '[' or '{'."},
        {"[] x", "A valid JSON object was parsed but there were additional non-white-space characters remaining."},
        {"[1,]", "Unexpected ']'."},
        {"[,1]", "Unexpected ','."},
        {"[1 2]", "Unexpected value."},
        {"{\"a\" 1}", "Expected ':'."},
        {"{1:2}", "Expected a \"STRING\" or a '}', not '1'"},
        {"{\"a\":1 2}", "Expected a comma or a '}', not '2'"},
        {"{\"a\":1,2}", "Expected a \"STRING\", not '2'"},
        {"{\"a\":1,}", "Unexpected '}'."},
        {"{\"a\":1 \"b\":2}", "Unexpected string."},
        {"{\"a\":}", "Expected a value, not '}'"},
        {"[1}", "Expected a comma or a ']', not '}'"},
        {"[:]", "Expected a value or a ']', not ':'"},
        {"[01]", "Unexpected value."},
        {"[-]", "Invalid number."},
        {"[1.]", "Invalid number."},
        {"[1e]", "Invalid number."},
        {"[1", "Invalid number."},
        {"[1,", "Reached the end of the buffer."},
        {"{\"a\":[", "Reached the end of the buffer."},
        {"[1, ", kUnexpectedToken},
        {"[true", kUnexpectedToken},
        {"[TRUE]", kUnexpectedToken},
        {"[18446744073709551616]",
         "The value '18446744073709551616' exceeded the maximum value that could be represented: 18446744073709551615."},
        {"[-9223372036854775809]",
         "The value '-9223372036854775809' exceeded the minimum value that could be represented: "
         "-9223372036854775808."},
        {"[1e400]", "The value '1e400' could not be represented as a 'double' due to overflow."},
        {"[1e-400]", "The value '1e-400' could not be represented as a 'double' due to underflow."},
        {"[\"abc", "Invalid string."},
        {"[\"a\tb\"]", "Invalid character < 0x20 found in string: 0x09."},
        {"[\"\\x\"]", "Invalid escape sequence found in \"\" string."},
        {"[\"\\u12G4\"]", "Unexpected character found in \\u Unicode escape sequence.  Found 'G', expected [0-9a-fA-F]."},
        {"[\"\\u0000\"]", "Illegal \\u Unicode escape sequence."},
        {"[\"\\ufdd0\"]", "Illegal \\u Unicode escape sequence."},
        {"[\"\\uffff\"]", "Illegal \\u Unicode escape sequence."},
        {"[\"\\udc00\"]", "Illegal \\u Unicode escape sequence."},
        {"[\"\\ud83d\\u0041\"]", "Illegal \\u Unicode escape sequence."},
        {"[\"\\ud83d\"]",
         "Required a second \\u Unicode escape sequence following a surrogate \\u Unicode escape sequence."},
        {"[\"\xC3\x28\"]", "Illegal UTF8 sequence found in \"\" string."},
        {"[\"\xC0\xAF\"]", "Illegal UTF8 sequence found in \"\" string."},
        {"[\"\xED\xA0\x80\"]", "Illegal UTF8 sequence found in \"\" string."},
        {"[\"\xEF\xBF\xBE\"]", "Illegal UTF8 sequence found in \"\" string."},
        {"[\"\xF4\x90\x80\x80\"]", "Illegal UTF8 sequence found in \"\" string."},
        {"[\"\xE4\xB8", "End of buffer reached while parsing UTF8 in \"\" string."},
        {"[1]/**/", "A valid JSON object was parsed but there were additional non-white-space characters remaining."},
        {"[1 /* c */ ,2]", kUnexpectedToken},
        {"[\f1]", kUnexpectedToken},
    };
    // A mismatch prints the input that produced it.
    for (const auto& c : cases) EXPECT_EQ(messageOf(c.text, c.options), c.message) << "input: " << c.text;
}

TEST(JetJsonDecoder, ReportsByteIndexAndLine) {
    ns::ErrorPtr error;
    EXPECT_TRUE(decode("[1,\n2,\r\n  x]", 0, &error).isNil());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->userInfo()["JTLineNumberKey"].intValue(), 3);
    EXPECT_EQ(error->userInfo()["JTAtIndexKey"].intValue(), 10);
    EXPECT_EQ(error->localizedDescription(), kUnexpectedToken);
    // CR LF counts once; a lone CR counts too.
    EXPECT_TRUE(decode("[\r\r\n\n1,]", 0, &error).isNil());
    EXPECT_EQ(error->userInfo()["JTLineNumberKey"].intValue(), 4);
    EXPECT_EQ(error->userInfo()["JTAtIndexKey"].intValue(), 7);
}

TEST(JetJsonDecoder, HonoursParseOptions) {
    const std::string commented = "[1 /* block\n */ ,2] // done\n";
    // With the comments option, both block and line comments are skipped; without it, the same
    // text fails.
    EXPECT_TRUE(decode(commented, kJTParseOptionComments).isEqual(ns::Value::array({1, 2})));
    EXPECT_TRUE(decode(commented).isNil());

    const std::string unicodeLines = "[1,\xE2\x80\xA8\xE2\x80\xA9\xC2\x85 x]";
    ns::ErrorPtr error;
    EXPECT_TRUE(decode(unicodeLines, kJTParseOptionUnicodeNewlines, &error).isNil());
    EXPECT_EQ(error->userInfo()["JTLineNumberKey"].intValue(), 4);
    EXPECT_EQ(messageOf(unicodeLines), kUnexpectedToken);

    // With this option, text after the first complete value is ignored.
    EXPECT_TRUE(decode("[1] trailing", kJTParseOptionPermitTextAfterValidJSON).isEqual(ns::Value::array({1})));

    // Loose Unicode: each bad piece becomes U+FFFD.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string text, expected;
    };
    const Case loose[] = {
        {"[\"\\u0000\"]", fffd},
        {"[\"a\\ud83d\\u0041b\"]", "a" + fffd + "b"},
        {"[\"\\ud83dxy\"]", fffd + "xy"},
        {"[\"\\ud83d\\n\"]", fffd + "\n"},
        {"[\"a\xC3\x28z\"]", "a" + fffd + "(z"},
        {"[\"\xE4\xB8\x41\"]", fffd + "A"},
        {"[\"ok\xFF\"]", "ok" + fffd},
    };
    for (const auto& c : loose) {
        const ns::Value v = decode(c.text, kJTParseOptionLooseUnicode, &error);
        EXPECT_EQ(v[0].asString(), c.expected) << c.text << (error ? error->localizedDescription() : "");
    }

    // An option value of 16 is refused with an exception when the decoder is made.
    EXPECT_THROW(JSONDecoder::decoderWithParseOptions(16), JTException);
    try {
        // A null buffer throws instead of returning an error.
        JSONDecoder::decoder()->objectWithUTF8String(nullptr, 0);
        FAIL() << "no exception";
    } catch (const JTException& e) {
        EXPECT_EQ(e.name(), "NSInvalidArgumentException");
        EXPECT_EQ(e.reason(), "The string argument is NULL.");
    }
}

TEST(JetJsonDecoder, LimitsNestingDepthCleanly) {
    // Builds the given number of levels of arrays, or of one-key objects, around a single 1.
    const auto nested = [](std::size_t levels, bool objects) {
        std::string s;
        for (std::size_t i = 0; i < levels; ++i) s += objects ? "{\"k\":" : "[";
        s += "1";
        for (std::size_t i = 0; i < levels; ++i) s += objects ? "}" : "]";
        return s;
    };
    // One level below the limit decodes in both forms.
    EXPECT_FALSE(decode(nested(JTParseState::kMaxDepth - 1, false)).isNil());
    EXPECT_FALSE(decode(nested(JTParseState::kMaxDepth - 1, true)).isNil());
    // With a million openers, objects fail on the second '{' because an object must start with a
    // key or '}', so only the run of arrays reaches the depth limit.
    for (bool objects : {false, true}) {
        // Two levels beyond the limit fail with the nesting message.
        EXPECT_EQ(messageOf(nested(JTParseState::kMaxDepth + 1, objects)), JTParseState::kNestingMessage);
        // Far beyond any stack: still a clean failure.
        EXPECT_EQ(messageOf(std::string(1000000, objects ? '{' : '[')),
                  objects ? "Expected a \"STRING\" or a '}', not '{'" : JTParseState::kNestingMessage);
    }
}

TEST(JetJsonDecoder, CacheSurvivesManyDocumentsAndCollisions) {
    // One decoder across documents: values repeated from the cache must be
    // exactly what a fresh decoder makes, whatever was evicted in between.
    auto shared = JSONDecoder::decoder();
    // Three rounds of 429 documents each, since i steps by 7 below 3000; keys cycle through 50
    // names so the cache sees repeats, while the values are new each time.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; i += 7) {
            const std::string text = "{\"key" + std::to_string(i % 50) + "\":[\"v" + std::to_string(i) + "\"," +
                                     std::to_string(i) + "," + std::to_string(i) + ".5,-" + std::to_string(i) + "]}";
            const ns::Value a = shared->objectWithUTF8String(text.data(), text.size());
            const ns::Value b = decode(text);
            ASSERT_TRUE(a.isEqual(b)) << text;
            // Descriptions are compared too, so the printed forms must match as well.
            ASSERT_EQ(a.description(), b.description());
        }
        // Clearing after the second round makes the third round start from an empty cache.
        if (round == 1) shared->clearCache();
    }
}

TEST(JetJsonDecoder, BuildsTheCodecCollectionsOnRequest) {
    auto decoder = JSONDecoder::decoder();
    const std::string text = "{\"a\":[1,2],\"b\":{\"c\":null},\"a\":[3]}";
    // The collection form keeps the repeated key once, with its last value.
    const ns::Value v = decoder->collectionObjectWithUTF8String(text.data(), text.size());
    auto dict = v.as<JTDictionary>();
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->className(), "JTDictionary");
    EXPECT_EQ(dict->count(), 2u);
    // Capacity is 3 for 2 entries, matching the three key and value pairs read, the overwritten
    // one included.
    EXPECT_EQ(dict->capacity(), 3u);
    auto inner = dict->objectForKey("a").as<JTArray>();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->count(), 1u);
    EXPECT_EQ(inner->capacity(), 1u);
    // JSON null gives a null value, while a missing key gives nil.
    EXPECT_TRUE(dict->objectForKey("b").as<JTDictionary>()->objectForKey("c").isNull());
    EXPECT_TRUE(dict->objectForKey("zz").isNil());

    // The mutable form makes nested containers mutable too.
    const ns::Value m = mutableObjectFromJSONString("[{\"x\":1}]");
    auto array = m.as<JTMutableArray>();
    ASSERT_TRUE(array);
    EXPECT_TRUE(array->objectAtIndex(0).as<JTMutableDictionary>());

    // The platform form of a decoded document matches the collection form.
    EXPECT_TRUE(dict->toValue()["a"].as<JTArray>()->toValue().isEqual(ns::Value::array({3})));
    EXPECT_TRUE(objectFromJSONString(text)["a"].isEqual(ns::Value::array({3})));
}

TEST(JetJsonDecoder, DecodesBytes) {
    EXPECT_TRUE(objectFromJSONData(ns::Data::fromString("{\"a\":[1]}")).isEqual(ns::Value::dictionary({{"a", ns::Value::array({1})}})));
    ns::ErrorPtr error;
    // Empty data fails like an empty string, with the end-of-buffer message.
    EXPECT_TRUE(objectFromJSONDataWithParseOptions(ns::Data(), 0, &error).isNil());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), "Reached the end of the buffer.");
    EXPECT_TRUE(mutableObjectFromJSONData(ns::Data::fromString("[2]")).as<JTMutableArray>());
}

TEST(JetJsonDecoder, ConvertsDoublesAsACorrectlyRoundedConversion) {
    // Short doubles take a conversion of their own, long ones the general
    // one: every shape on both sides of the border must give the double
    // std::from_chars gives, bit for bit.
    std::mt19937_64 rng(11);
    auto digitRun = [&](int n, bool leadingNonZero) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + (i == 0 && leadingNonZero ? 1 + rng() % 9 : rng() % 10));
        return s;
    };
    std::string text = "[";
    std::vector<std::string> numbers;
    for (int i = 0; i < 20000; ++i) {
        // Whole parts have 1 to 12 digits with a non-zero lead, or are a lone 0 one time in four;
        // a fraction of 1 to 14 digits is added three times in four; an exponent from -30 to 30 is
        // added one time in three, sometimes with '+'.
        const int wholeDigits = 1 + static_cast<int>(rng() % 12);
        std::string n = rng() % 2 ? "-" : "";
        n += rng() % 4 == 0 ? "0" : digitRun(wholeDigits, true);
        if (rng() % 4 != 0) n += "." + digitRun(1 + static_cast<int>(rng() % 14), false);
        if (rng() % 3 == 0) {
            n += rng() % 2 ? "e" : "E";
            const int e = static_cast<int>(rng() % 61) - 30;
            n += (e >= 0 && rng() % 2 ? "+" : "") + std::to_string(e);
        }
        if (n.find_first_of(".eE") == std::string::npos) n += ".0";  // keep it a double
        numbers.push_back(n);
        text += n + ",";
    }
    // The last comma becomes the closing bracket.
    text.back() = ']';
    const ns::Value v = decode(text);
    ASSERT_EQ(v.count(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        double expected = 0;
        std::from_chars(numbers[i].data(), numbers[i].data() + numbers[i].size(), expected);
        ASSERT_EQ(v[i].kind(), ns::ValueKind::Double) << numbers[i];
        // Bit patterns are compared, so a result one unit off in the last place fails, and the
        // signs of zero must agree.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(v[i].doubleValue()), std::bit_cast<std::uint64_t>(expected))
            << numbers[i];
    }
}

TEST(JetJsonDecoder, EveryCollectionFormReadsAndFailsAlike) {
    // Each collection form has a reader of its own: on the same text they
    // must agree on success, and on failure in message, byte index and line.
    const std::string texts[] = {
        "{\"a\":[1,{\"b\":null}],\"c\":\"d\"}", " [ 1 ,\n 2 ] ", "{\"a\" :\r\n 1 , \"b\":[ ] }",
        "[1,]", "[,1]", "[1 2]", "{\"a\" 1}", "{1:2}", "{\"a\":1 2}", "{\"a\":1,2}", "{\"a\":1,}",
        "{\"a\":1 \"b\":2}", "{\"a\":}", "[1}", "[:]", "[1,", "{\"a\":[", "[1, ", "{\"a\"", "{\"a\":1",
        "{\"a\" ", "{\"a\":1 ", "[true", "[\"abc", "{\"a\\x\":1}", "[1e]", "{\"a\":[1,\n\n2 x]}",
        "{\"a\":{\"b\":{\"c\":[1,2,}}}}", "[{}, []  ,{\"\":\"\"}, ]", "{,}", "{\"a\":1,,}", "[[[[[[[1]]]]]]",
    };
    // Every text goes to one decoder through all three entry points.
    auto decoder = JSONDecoder::decoder();
    for (const std::string& text : texts) {
        ns::ErrorPtr platformError, codecError, mutableError;
        const bool platform = !decoder->objectWithUTF8String(text.data(), text.size(), &platformError).isNil();
        const bool codec = !decoder->collectionObjectWithUTF8String(text.data(), text.size(), &codecError).isNil();
        const bool mutableForm = !decoder->mutableObjectWithUTF8String(text.data(), text.size(), &mutableError).isNil();
        // The collection and mutable forms must succeed exactly when the platform form does.
        EXPECT_EQ(codec, platform) << text;
        EXPECT_EQ(mutableForm, platform) << text;
        // Errors are compared only when all three forms failed.
        if (platform || codec || mutableForm) continue;
        ASSERT_TRUE(platformError && codecError && mutableError) << text;
        for (const ns::ErrorPtr& other : {codecError, mutableError}) {
            EXPECT_EQ(other->localizedDescription(), platformError->localizedDescription()) << text;
            EXPECT_EQ(other->userInfo()["JTAtIndexKey"].intValue(), platformError->userInfo()["JTAtIndexKey"].intValue())
                << text;
            EXPECT_EQ(other->userInfo()["JTLineNumberKey"].intValue(),
                      platformError->userInfo()["JTLineNumberKey"].intValue())
                << text;
        }
    }
}
