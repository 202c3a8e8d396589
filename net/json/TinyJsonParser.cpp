/*
 * Parses JSON text into platform values by recursive descent over a read position c_ that runs up
 * to end_. objectWithString checks the input, sets up the read range and the container levels,
 * calls scanValue, then accepts only a lone array or dictionary and releases the levels. scanValue
 * dispatches on the first byte to the string, array, object, literal and number scanners. Arrays
 * and objects recurse through scanValue and build their children in the level of their depth.
 * Every failure adds an error and returns false, and each caller passes it up with its own error
 * added, so the trace runs from the innermost cause outward.
 */
#include "net/json/TinyJsonParser.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "net/json/JsonPlainRun.h"
#include "net/json/JsonPlatformDictionary.h"
#include "net/json/JsonUtf8.h"

namespace {

// Besides JSON's four whitespace bytes, vertical tab and form feed are skipped too.
inline bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first byte from p on that ends a plain run of a string: a double
// quote, a backslash, a byte below 32 or the first byte of a UTF-8 sequence
// that is not well formed; well-formed sequences are part of the run.
const char* skipPlain(const char* p, const char* end) {
    // Alternates between plain ASCII runs and whole UTF-8 sequences, stopping at the first byte
    // that neither can take.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    for (;;) {
        u = jsonscan::skipPlainRun<true>(u, e);
        // The text's end, or a stop byte below 0x80 (quote, backslash, control byte), ends the
        // scan; only a byte from 0x80 on is tried as a sequence.
        if (u >= e || *u < 0x80) break;
        const jsonutf8::Sequence s = jsonutf8::readSequence(u, e);
        if (s.status != jsonutf8::SequenceStatus::Ok) break;
        u += s.length;
    }
    return reinterpret_cast<const char*>(u);
}

// -1 marks a byte that is not a hex digit, which scanHexQuad turns into an error.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Anything but a string value, nil included, clears the trace and fails with code 12 before any
// parsing.
ns::Value TinyJsonParser::objectWithString(const ns::Value& text, ns::ErrorPtr* error) {
    if (!text.isString()) {
        clearErrorTrace();
        addErrorWithCode(12, "Input was 'nil'");
        if (error) *error = errorTrace().back();
        return ns::Value();
    }
    return objectWithString(std::string_view(text.asString()), error);
}

ns::Value TinyJsonParser::objectWithString(std::string_view text, ns::ErrorPtr* error) {
    clearErrorTrace();
    ns::Value result;
    // Text that is not UTF-8 is refused as a whole. The parse checks the
    // only places UTF-8 may stand (strings; a byte of 0x80 or above
    // anywhere else fails it), so the whole text is read again only when
    // the parse fails, or past a zero byte, where the parse does not go.
    const std::size_t zero = text.data() ? text.find('\0') : std::string_view::npos;
    // For example, "[1]" followed by a zero byte and then a 0xFF byte fails here with code 12,
    // since the parse would stop at the zero and never see the 0xFF.
    if (text.data() == nullptr || (zero != std::string_view::npos && !jsonutf8::isValid(text.substr(zero)))) {
        addErrorWithCode(12, "Input was 'nil'");
    } else {
        const std::string_view whole = text;
        // Without a zero byte, zero is npos and min keeps the whole text.
        text = text.substr(0, std::min(text.size(), zero));
        // A failed earlier parse returns without leaving its containers, so depth_ is reset here.
        depth_ = 0;
        levels_.beginDecode(text.size());
        c_ = text.data();
        end_ = text.data() + text.size();
        ns::Value value;
        if (scanValue(value)) {
            skipWhitespace();
            // Only whitespace may follow the value; for example, "[1] x" fails with code 10.
            if (c_ != end_)
                addErrorWithCode(10, "Garbage after JSON");
            else if (!value.isArray() && !value.isDictionary())
                addErrorWithCode(4, "Valid fragment, but not JSON");
            else
                result = std::move(value);
        }
        // On text that is not UTF-8, any parse failure is reported only as code 12, replacing the
        // parse's errors. For example, a string holding a lone 0xFF byte first fails with code 5,
        // then ends as code 12.
        if (result.isNil() && !jsonutf8::isValid(whole)) {
            clearErrorTrace();
            addErrorWithCode(12, "Input was 'nil'");
        }
        // Runs after both success and failure, dropping children that a failed parse left in the
        // levels.
        levels_.endDecode();
    }
    // On success, error is set to null even if it held something; on failure, it gets the
    // outermost error.
    if (error) *error = result.isNil() && !errorTrace().empty() ? errorTrace().back() : nullptr;
    return result;
}

void TinyJsonParser::skipWhitespace() {
    while (c_ != end_ && isWhitespace(*c_)) ++c_;
}

bool TinyJsonParser::scanValue(ns::Value& out) {
    skipWhitespace();
    // Reached when the text ends where a value is due, e.g. {"a":.
    if (c_ == end_) {
        addErrorWithCode(11, "Unexpected end of string");
        return false;
    }
    // The switch has matched the first letter, so the lambda steps over it and compares the rest
    // after a bounds check; for example, "tru" at the text's end fails with code 3.
    auto literal = [&](const char* rest, ns::Value value, const char* message) {
        const std::size_t n = std::strlen(rest);
        ++c_;
        if (static_cast<std::size_t>(end_ - c_) >= n && std::memcmp(c_, rest, n) == 0) {
            c_ += n;
            out = std::move(value);
            return true;
        }
        addErrorWithCode(3, message);
        return false;
    };
    switch (*c_) {
        case '"': {
            ++c_;
            // Most strings have no escapes: their value is made straight
            // from the text. The rest are decoded into one buffer kept
            // across strings (a value copies its text anyway).
            std::string_view plain;
            // True only when the closing quote ended the run; otherwise plain holds the part
            // before the escape or stop byte.
            if (scanPlainString(plain)) {
                out = levels_.text(plain);
                return true;
            }
            // text_ keeps its capacity across strings, so later decodes reuse its room.
            text_.assign(plain);
            if (!scanStringRest(text_)) return false;
            out = levels_.text(text_);
            return true;
        }
        case '[': ++c_; return scanArray(out);
        case '{': ++c_; return scanObject(out);
        case 't': return literal("rue", ns::Value(true), "Expected 'true'");
        case 'f': return literal("alse", ns::Value(false), "Expected 'false'");
        case 'n': return literal("ull", ns::Value::null(), "Expected 'null'");
        case '+': addErrorWithCode(2, "Leading + disallowed in number"); return false;
        default:
            if (*c_ == '-' || isDigit(*c_)) return scanNumber(out);
            addErrorWithCode(3, "Unrecognised leading character");
            return false;
    }
}

bool TinyJsonParser::scanArray(ns::Value& out) {
    // enterContainer has raised depth_ even when it refuses, so depth_ now names this array's
    // level.
    if (!enterContainer()) return false;
    const std::size_t depth = depth_;
    // Children are made in place: deeper containers use levels of their own.
    std::vector<ns::Value>& values = levels_.beginArray(depth);
    // Clears the level on failure so that nothing half-built stays in it.
    auto failWith = [&](int code, const char* message) {
        addErrorWithCode(code, message);
        values.clear();
        return false;
    };
    while (c_ != end_) {
        skipWhitespace();
        if (c_ != end_ && *c_ == ']') {
            ++c_;
            leaveContainer();
            out = levels_.finishArray(depth);
            return true;
        }
        // The reference from emplace_back stays valid while scanValue recurses, because nested
        // containers fill deeper levels and never touch this vector.
        if (!scanValue(values.emplace_back())) return failWith(3, "Expected value while parsing array");
        skipWhitespace();
        // No comma is required: "[1 2]" loops back and reads 2 as the next element, giving [1, 2].
        if (c_ != end_ && *c_ == ',') {
            ++c_;
            skipWhitespace();
            if (c_ != end_ && *c_ == ']') return failWith(9, "Trailing comma disallowed in array");
        }
    }
    // The loop ends only when the text runs out before the closing bracket, e.g. "[1,2".
    return failWith(11, "End of input while parsing array");
}

bool TinyJsonParser::scanObject(ns::Value& out) {
    if (!enterContainer()) return false;
    const std::size_t depth = depth_;
    std::vector<ns::Dictionary::Entry>& entries = levels_.beginObject(depth);
    auto failWith = [&](int code, const std::string& message) {
        addErrorWithCode(code, message);
        entries.clear();
        return false;
    };
    while (c_ != end_) {
        skipWhitespace();
        if (c_ != end_ && *c_ == '}') {
            ++c_;
            leaveContainer();
            out = levels_.finishObject(depth);
            return true;
        }
        // Keys must be strings: a bare word, or a comma right after the brace, fails here.
        if (c_ == end_ || *c_ != '"') return failWith(3, "Object key string expected");
        ++c_;
        // The entry is placed before its key is read, so the key and value are decoded straight
        // into it; on failure, it is cleared with the rest of the level.
        ns::Dictionary::Entry& entry = entries.emplace_back();
        if (!scanString(entry.first)) return failWith(3, "Object key string expected");
        skipWhitespace();
        if (c_ == end_ || *c_ != ':') return failWith(3, "Expected ':' separating key and value");
        ++c_;
        // The key is put into the message, e.g. "Object value expected for key: a" for {"a":}.
        if (!scanValue(entry.second)) return failWith(3, "Object value expected for key: " + entry.first);
        skipWhitespace();
        // As in arrays, a missing comma between members is accepted.
        if (c_ != end_ && *c_ == ',') {
            ++c_;
            skipWhitespace();
            if (c_ != end_ && *c_ == '}') return failWith(9, "Trailing comma disallowed in object");
        }
    }
    return failWith(11, "End of input while parsing object");
}

bool TinyJsonParser::scanPlainString(std::string_view& plain) {
    // A run without escapes up to the closing quote. The end of the text
    // reads as the terminating zero, which is a stop byte.
    const char* run = c_;
    c_ = skipPlain(c_, end_);
    plain = std::string_view(run, static_cast<std::size_t>(c_ - run));
    // Stopping at anything but a quote, including the text's end, makes the caller go on from c_.
    if (c_ == end_ || *c_ != '"') return false;
    ++c_;
    return true;
}

bool TinyJsonParser::scanString(std::string& out) {
    std::string_view plain;
    // Object keys come here: a plain key is copied whole, otherwise its start is copied and
    // decoding goes on.
    const bool whole = scanPlainString(plain);
    out.assign(plain);
    return whole || scanStringRest(out);
}

bool TinyJsonParser::scanStringRest(std::string& out) {
    const char* run;
    for (;;) {
        // Each pass copies one plain run, then handles the byte that stopped it: the closing
        // quote, an escape, or else an error.
        run = c_;
        c_ = skipPlain(c_, end_);
        out.append(run, static_cast<std::size_t>(c_ - run));
        // The text's end reads as a zero byte, so an unterminated string falls through to the
        // control-character error with 0x0.
        const char c = c_ == end_ ? '\0' : *c_;
        if (c == '"') {
            ++c_;
            return true;
        }
        if (c == '\\') {
            ++c_;
            if (c_ == end_) {
                addErrorWithCode(11, "Unexpected EOF while parsing string");
                return false;
            }
            // The escape letter is consumed before the switch, so each case continues from the
            // byte after it.
            const char e = *c_++;
            switch (e) {
                case '"': case '/': case '\\': out.push_back(e); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u':
                    // scanUnicodeChar has already added its own error, so this one chains on top
                    // of it.
                    if (!scanUnicodeChar(out)) {
                        addErrorWithCode(6, "Broken unicode character");
                        return false;
                    }
                    break;
                // Any other escape letter, e.g. \x, fails with code 8 and shows its byte in hex.
                default: {
                    char message[64];
                    std::snprintf(message, sizeof message, "Illegal escape sequence '0x%x'",
                                  static_cast<unsigned>(static_cast<unsigned char>(e)));
                    addErrorWithCode(8, message);
                    return false;
                }
            }
            continue;
        }
        // Reached for a control byte, the text's end, or a byte from 0x80 on that does not start a
        // well-formed UTF-8 sequence.
        char message[64];
        std::snprintf(message, sizeof message, "Unescaped control character '0x%x'",
                      static_cast<unsigned>(static_cast<unsigned char>(c)));
        addErrorWithCode(5, message);
        return false;
    }
}

bool TinyJsonParser::scanHexQuad(unsigned& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        // At the text's end the digit counts as missing, so nothing past end_ is read.
        const int d = c_ == end_ ? -1 : hexDigit(*c_);
        if (d < 0) {
            // Two errors are added, the detail and then the summary, and scanStringRest adds a
            // third on top.
            addErrorWithCode(6, "Missing hex digit in quad");
            addErrorWithCode(6, "Missing hex quad");
            return false;
        }
        value = value * 16 + static_cast<unsigned>(d);
        ++c_;
    }
    return true;
}

bool TinyJsonParser::scanUnicodeChar(std::string& out) {
    unsigned high;
    if (!scanHexQuad(high)) return false;
    if (high < 0xD800 || high > 0xDFFF) {
        jsonutf8::append(out, high);
        return true;
    }
    // A value from DC00 to DFFF is a low surrogate with no high one before it.
    if (high >= 0xDC00) {
        addErrorWithCode(6, "Invalid high character in surrogate pair");
        return false;
    }
    if (end_ - c_ < 2 || c_[0] != '\\' || c_[1] != 'u') {
        addErrorWithCode(6, "Missing low character in surrogate pair");
        return false;
    }
    c_ += 2;
    unsigned low;
    if (!scanHexQuad(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) {
        addErrorWithCode(6, "Invalid low surrogate char");
        return false;
    }
    // For example, D83D and DE00 give 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    jsonutf8::append(out, 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00));
    return true;
}

bool TinyJsonParser::scanNumber(ns::Value& out) {
    const char* start = c_;
    // start keeps the minus sign, so a decimal's text includes it.
    const bool negative = *c_ == '-';
    if (negative) ++c_;
    const char* digits = c_;
    // The integer part's value is gathered while it is read; it is used
    // only when it has at most 19 digits, which cannot overflow 64 bits.
    std::uint64_t magnitude = 0;
    // A lone zero is allowed but not a digit after it: "0" and "0.5" pass, while "01" fails with
    // code 2.
    if (c_ != end_ && *c_ == '0') {
        ++c_;
        if (c_ != end_ && isDigit(*c_)) {
            addErrorWithCode(2, "Leading 0 disallowed in number");
            return false;
        }
    } else if (c_ != end_ && isDigit(*c_)) {
        while (c_ != end_ && isDigit(*c_)) magnitude = magnitude * 10 + static_cast<unsigned>(*c_++ - '0');
    } else {
        addErrorWithCode(2, "No digits after initial minus");
        return false;
    }
    const char* digitsEnd = c_;
    // Any fraction or exponent makes the number a decimal even when its value is whole, e.g. "1.0"
    // or "1e2".
    bool simple = true;
    if (c_ != end_ && *c_ == '.') {
        simple = false;
        ++c_;
        if (c_ == end_ || !isDigit(*c_)) {
            addErrorWithCode(2, "No digits after decimal point");
            return false;
        }
        while (c_ != end_ && isDigit(*c_)) ++c_;
    }
    if (c_ != end_ && (*c_ == 'e' || *c_ == 'E')) {
        simple = false;
        ++c_;
        // The exponent sign is optional: "1e5", "1e+5" and "1e-5" all pass.
        if (c_ != end_ && (*c_ == '+' || *c_ == '-')) ++c_;
        if (c_ == end_ || !isDigit(*c_)) {
            addErrorWithCode(2, "No digits after exponent");
            return false;
        }
        while (c_ != end_ && isDigit(*c_)) ++c_;
    }
    // With at most 19 digits, magnitude is below 10^19 and fits in unsigned 64 bits. It may still
    // exceed INT64_MAX, as 9223372036854775808 does, and such a number goes on to the decimal
    // path.
    if (simple && digitsEnd - digits <= 19) {
        if (magnitude <= static_cast<std::uint64_t>(INT64_MAX)) {
            const auto v = static_cast<std::int64_t>(magnitude);
            // Negating stays in range because magnitude is at most INT64_MAX; "-0" gives the
            // integer 0.
            out = ns::Value(negative ? -v : v);
            return true;
        }
    }
    // Everything else (fractions, exponents, -2^63 and beyond) stays exact.
    out = levels_.decimal(std::string_view(start, static_cast<std::size_t>(c_ - start)));
    return true;
}
