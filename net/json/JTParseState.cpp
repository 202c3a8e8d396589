/*
 * Decodes a JSON byte buffer into values, keeping the cursor, line count, first error, a scratch
 * string buffer and per-depth collection levels as state shared by all methods. parse resets that
 * state, reads the first token, which must open an array or object, and then descends through
 * parseArray, parseObject and parseValue, which read scalars with readString, readNumber and
 * readLiteral. Each container routine has two builds chosen by the kPlatform template flag:
 * platform arrays and dictionaries, or the codec's JTArray and JTDictionary kinds (mutable or
 * not), whose strings and numbers come from a token cache. On failure a container drops the
 * children it gathered, and only the first error is recorded.
 */
#include "net/json/JTParseState.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>

#include "net/json/JTDictionary.h"
#include "net/json/JTMutableArray.h"
#include "net/json/JTMutableDictionary.h"
#include "net/json/JsonDigits.h"
#include "net/json/JsonExactDouble.h"
#include "net/json/JsonPlainRun.h"
#include "net/json/JsonPlatformDictionary.h"
#include "net/json/JsonUtf8.h"
#include "net/json/JetJsonOptions.h"

namespace {

// Used by failUnexpectedToken for a byte that starts no token, for a literal that does not match
// in full, and for a token missing at the end of the text.
constexpr const char* kUnexpectedToken =
    "Unexpected token, wanted '{', '}', '[', ']', ',', ':', 'true', 'false', 'null', '\"STRING\"', 'NUMBER'.";

inline bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// Maps one hex digit of either case to 0 to 15 and anything else to -1, which readHexQuad reports.
// For example 'c' gives 12 and 'G' gives -1.
inline int hexValue(unsigned char b) {
    if (b >= '0' && b <= '9') return b - '0';
    if (b >= 'a' && b <= 'f') return b - 'a' + 10;
    if (b >= 'A' && b <= 'F') return b - 'A' + 10;
    return -1;
}

// Appended in loose Unicode mode in place of an illegal escape or a malformed or illegal UTF-8
// sequence.
constexpr char32_t kReplacement = 0xFFFD;

// The end of a run of string text that needs no decoding: plain ASCII and
// the well-formed UTF-8 the decoder accepts. Text in other scripts comes in
// stretches, so the run goes on through them.
inline const unsigned char* skipText(const unsigned char* q, const unsigned char* end) {
    // Alternates a plain run with a stretch of multi-byte sequences. It returns at the end, at an
    // ASCII byte the plain run stopped at (such as a quote, backslash or control byte), or at the
    // first sequence that is malformed, truncated or illegal.
    for (;;) {
        q = jsonscan::skipPlainRun<true>(q, end);
        if (q >= end || *q < 0x80) return q;
        // Stay with the sequences while they last, without a run check per
        // character.
        do {
            const jsonutf8::Sequence s = jsonutf8::readSequence(q, end);
            // The returned pointer is the start of the rejected sequence, so the caller can report
            // it or replace it at that place.
            if (s.status != jsonutf8::SequenceStatus::Ok || jsonutf8::isJetJsonIllegal(s.codePoint)) return q;
            q += s.length;
        } while (q < end && *q >= 0x80);
    }
}

}  // namespace

// Records the message, the byte offset of at from the buffer start and the current line under the
// codec's error domain with code -1. For example, at = begin_ + 7 gives an index of 7.
void JTParseState::fail(const unsigned char* at, const std::string& message) {
    // Callers that fail while unwinding can call this freely: the innermost, earliest cause is the
    // one reported.
    if (error_) return;  // only the first error of a parse is kept
    ns::Dictionary info;
    info.set(ns::kLocalizedDescriptionKey, message);
    info.set(kJTAtIndexKey, ns::Value(static_cast<std::uint64_t>(at - begin_)));
    info.set(kJTLineNumberKey, ns::Value(static_cast<std::uint64_t>(line_)));
    error_ = ns::Error::create(kJTErrorDomain, -1, std::move(info));
}

void JTParseState::failUnexpectedToken(const unsigned char* at) { fail(at, kUnexpectedToken); }

// Builds the message from the expect bits in the order value, comma, close. In an object the value
// word is a string, because a member starts with its key. For example, expect = kComma | kClose in
// an array with the token ':' gives "Expected a comma or a ']', not ':'".
void JTParseState::failExpectation(unsigned expect, bool inObject, const Token& token) {
    std::vector<std::string> words;
    if (expect & kValue) words.push_back(inObject ? "a \"STRING\"" : "a value");
    if (expect & kComma) words.push_back("a comma");
    if (expect & kClose) words.push_back(inObject ? "a '}'" : "a ']'");
    // For a string or number token this is its whole source text, quotes and raw escapes included,
    // since readToken measures length as bytes consumed.
    const std::string shown(reinterpret_cast<const char*>(token.start), token.length);
    std::string message;
    if (words.size() == 1)
        message = "Expected " + words[0] + ", not '" + shown + "'";
    else if (words.size() == 2)
        message = "Expected " + words[0] + " or " + words[1] + ", not '" + shown + "'";
    else
        message = "Expected " + words[0] + ", " + words[1] + ", or " + words[2] + ", not '" + shown;
    fail(token.start, message);
}

// Always returns false, so callers can return its result directly. It re-reads the token at the
// cursor, which may itself fail with an error from readString, readNumber or readLiteral.
bool JTParseState::failToken(Place place, unsigned expect) {
    // The loops take every token that fits where it stands, so the token
    // here is one that does not: the same errors the token at this place
    // has always made. (Reading it may fail first, with its own error.)
    Token token;
    if (!readToken(token)) return false;
    switch (place) {
        case Place::Colon: fail(token.start, "Expected ':'."); break;
        case Place::MemberValue: failExpectation(kValue, false, token); break;
        case Place::Array:
            // Reaching here with a value token means a comma or ']' was wanted. A ']' or ',' means
            // only a value was wanted: "[1,]" gives "Unexpected ']'." and "[,]" gives "Unexpected
            // ','.". Other tokens, such as ':' or '}', get the expectation message.
            if (isValueToken(token.kind)) fail(token.start, "Unexpected value.");
            else if (token.kind == TokenKind::ArrayEnd) fail(token.start, "Unexpected ']'.");
            else if (token.kind == TokenKind::Comma) fail(token.start, "Unexpected ','.");
            else failExpectation(expect, false, token);
            break;
        case Place::Object:
            // In an object a string here means a comma or '}' was wanted, a '}' means a key was
            // wanted after a comma, as in {"a":1,}, and a ',' means a key was wanted.
            if (token.kind == TokenKind::String) fail(token.start, "Unexpected string.");
            else if (token.kind == TokenKind::ObjectEnd) fail(token.start, "Unexpected '}'.");
            else if (token.kind == TokenKind::Comma) fail(token.start, "Unexpected ','.");
            else failExpectation(expect, true, token);
            break;
    }
    return false;
}

// Advances at_ past spaces, tabs and line ends, and, when the options allow, past Unicode line
// ends and comments. Each line end increments line_ and sets lineStart_ to the byte offset after
// it. "\r\n" counts as one line, and U+2028, U+2029 and U+0085 are matched by their UTF-8 bytes E2
// 80 A8, E2 80 A9 and C2 85.
void JTParseState::skipWhitespace() {
    const unsigned char* p = at_;
    const bool unicodeLineEnds = options_ & kJTParseOptionUnicodeNewlines;
    const bool comments = options_ & kJTParseOptionComments;
    auto lineEnd = [&](const unsigned char* next) {
        ++line_;
        lineStart_ = static_cast<std::size_t>(next - begin_);
        p = next;
    };
    while (p < end_) {
        const unsigned char b = *p;
        if (b == ' ' || b == '\t') {
            ++p;
        } else if (b == '\n') {
            lineEnd(p + 1);
        } else if (b == '\r') {
            lineEnd(p + 1 < end_ && p[1] == '\n' ? p + 2 : p + 1);
        } else if (unicodeLineEnds && b == 0xE2 && end_ - p >= 3 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9)) {
            lineEnd(p + 3);
        } else if (unicodeLineEnds && b == 0xC2 && end_ - p >= 2 && p[1] == 0x85) {
            lineEnd(p + 2);
        } else if (comments && b == '/' && end_ - p >= 2 && p[1] == '/') {
            p += 2;
            while (p < end_ && *p != '\n' && *p != '\r' &&
                   !(unicodeLineEnds && ((*p == 0xE2 && end_ - p >= 3 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9)) ||
                                         (*p == 0xC2 && end_ - p >= 2 && p[1] == 0x85))))
                ++p;
        } else if (comments && b == '/' && end_ - p >= 2 && p[1] == '*') {
            // Inside a block comment only '\n' and '\r' advance the line count; Unicode line ends
            // there are skipped as plain bytes.
            p += 2;
            while (p < end_ && !(*p == '*' && p + 1 < end_ && p[1] == '/')) {
                if (*p == '\n') lineEnd(p + 1);
                else if (*p == '\r') lineEnd(p + 1 < end_ && p[1] == '\n' ? p + 2 : p + 1);
                else ++p;
            }
            p = p < end_ ? p + 2 : end_;
        } else {
            // Any other byte, including a non-ASCII byte that is no line end, ends the skipping
            // and is left for the token reader.
            break;
        }
    }
    at_ = p;
}

// Moves to the first byte of the next token. False, with no error of its
// own, when the text ends right here: a document cut off between tokens
// reads "Reached the end of the buffer.", one that ends in white space
// fails at the token it then lacks.
inline bool JTParseState::toNextToken() {
    if (at_ >= end_) return false;
    // Compact text has no white space between tokens: skip the skipping.
    if (*at_ <= 0x20 || *at_ == '/' || *at_ >= 0x80) skipWhitespace();
    return true;
}

// Matches the n bytes of word at the cursor and moves past them. A mismatch fails at the literal's
// first byte with the unexpected-token message. For example, "[true" has only 4 bytes left, not
// more than 4, so it fails there rather than as the end of the buffer.
bool JTParseState::readLiteral(const char* word, std::size_t n) {
    // A literal must be followed by at least one more byte.
    if (static_cast<std::size_t>(end_ - at_) > n && std::memcmp(at_, word, n) == 0) {
        at_ += n;
        return true;
    }
    failUnexpectedToken(at_);
    return false;
}

// Classifies the next token and moves the cursor past it. Strings and numbers are fully read, with
// their values discarded, only to validate them and measure their length. It serves the first
// token of a document and error reporting.
bool JTParseState::readToken(Token& token) {
    toNextToken();  // at the end, the token is missing: failed below
    const unsigned char* p = at_;
    if (p >= end_) {
        failUnexpectedToken(p);
        return false;
    }
    token.start = p;
    token.length = 1;
    auto literal = [&](const char* word, std::size_t n, TokenKind kind) {
        token.kind = kind;
        token.length = n;
        return readLiteral(word, n);
    };
    switch (*p) {
        case '{': token.kind = TokenKind::ObjectBegin; break;
        case '}': token.kind = TokenKind::ObjectEnd; break;
        case '[': token.kind = TokenKind::ArrayBegin; break;
        case ']': token.kind = TokenKind::ArrayEnd; break;
        case ':': token.kind = TokenKind::Colon; break;
        case ',': token.kind = TokenKind::Comma; break;
        case 't': return literal("true", 4, TokenKind::True);
        case 'f': return literal("false", 5, TokenKind::False);
        case 'n': return literal("null", 4, TokenKind::Null);
        case '"': {
            token.kind = TokenKind::String;
            std::string_view text;
            if (!readString(text)) return false;
            token.length = static_cast<std::size_t>(at_ - p);
            return true;
        }
        default:
            if (*p == '-' || isDigit(*p)) {
                token.kind = TokenKind::Number;
                JTTokenCache::Kind kind;
                std::uint64_t bits;
                if (!readNumber(kind, bits)) return false;
                token.length = static_cast<std::size_t>(at_ - p);
                return true;
            }
            failUnexpectedToken(p);
            return false;
    }
    // Punctuation tokens are one byte long.
    at_ = p + 1;
    return true;
}

// Expects at_ on the opening quote. When the text needs no decoding, the view points straight into
// the input with no copy. Otherwise decodeString copies into buffer_, which the next decoded
// string overwrites, so the view holds only until the next string is read.
bool JTParseState::readString(std::string_view& text) {
    const unsigned char* start = at_ + 1;
    const unsigned char* q = skipText(start, end_);
    if (q >= end_) {
        fail(q, "Invalid string.");
        return false;
    }
    const unsigned char b = *q;
    if (b == '"') {
        at_ = q + 1;
        text = std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(q - start));
        return true;
    }
    if (b == '\\') return decodeString(start, q, text);
    if (b < 0x20) {
        char message[64];
        std::snprintf(message, sizeof message, "Invalid character < 0x20 found in string: 0x%2.2x.", b);
        fail(q, message);
        return false;
    }
    // A UTF-8 sequence the run did not take.
    if (jsonutf8::readSequence(q, end_).status == jsonutf8::SequenceStatus::Truncated) {
        fail(q, "End of buffer reached while parsing UTF8 in \"\" string.");
        return false;
    }
    // Loose mode decodes again from the start, and decodeString puts U+FFFD in place of the bad
    // sequence.
    if (options_ & kJTParseOptionLooseUnicode) return decodeString(start, q, text);
    fail(q, "Illegal UTF8 sequence found in \"\" string.");
    return false;
}

// Reads exactly four hex digits and leaves q past them. For example "00e9" accumulates 0, 0, 14
// and then 14 * 16 + 9 = 0xE9.
bool JTParseState::readHexQuad(const unsigned char*& q, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i, ++q) {
        if (q >= end_) {
            fail(q, "Invalid string.");
            return false;
        }
        const int h = hexValue(*q);
        if (h < 0) {
            char text[128];
            std::snprintf(text, sizeof text,
                          "Unexpected character found in \\u Unicode escape sequence.  Found '%c', expected [0-9a-fA-F].",
                          *q);
            fail(q, text);
            return false;
        }
        value = value * 16 + static_cast<std::uint32_t>(h);
    }
    return true;
}

// Seeds buffer_ with the text already found plain (start up to q), then decodes escapes and copies
// plain runs until the closing quote. The cursor is left past that quote, and the view is set over
// buffer_.
bool JTParseState::decodeString(const unsigned char* start, const unsigned char* q, std::string_view& text) {
    const bool loose = options_ & kJTParseOptionLooseUnicode;
    buffer_.assign(reinterpret_cast<const char*>(start), static_cast<std::size_t>(q - start));
    // In loose mode an illegal escape becomes one U+FFFD and decoding goes on; otherwise the error
    // points at the backslash that began it.
    auto illegalEscape = [&](const unsigned char* at) {
        if (loose) {
            jsonutf8::append(buffer_, kReplacement);
            return true;
        }
        fail(at, "Illegal \\u Unicode escape sequence.");
        return false;
    };
    for (;;) {
        if (q >= end_) {
            fail(q, "Invalid string.");
            return false;
        }
        const unsigned char b = *q;
        if (b == '"') break;
        if (b == '\\') {
            const unsigned char* escape = q;
            if (++q >= end_) {
                fail(q, "Invalid string.");
                return false;
            }
            switch (*q) {
                // Each simple escape consumes two bytes and appends one.
                case '"': case '/': case '\\': buffer_.push_back(static_cast<char>(*q)); ++q; continue;
                case 'b': buffer_.push_back('\b'); ++q; continue;
                case 'f': buffer_.push_back('\f'); ++q; continue;
                case 'n': buffer_.push_back('\n'); ++q; continue;
                case 'r': buffer_.push_back('\r'); ++q; continue;
                case 't': buffer_.push_back('\t'); ++q; continue;
                case 'u': break;
                default:
                    fail(q, "Invalid escape sequence found in \"\" string.");
                    return false;
            }
            ++q;
            std::uint32_t unit;
            if (!readHexQuad(q, unit)) return false;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                if (end_ - q >= 2 && q[0] == '\\' && q[1] == 'u') {
                    q += 2;
                    std::uint32_t low;
                    if (!readHexQuad(q, low)) return false;
                    const char32_t cp = ((unit - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
                    // Both escapes are consumed even when the second is no low surrogate, so a bad
                    // pair yields a single replacement in loose mode.
                    if (low < 0xDC00 || low > 0xDFFF || jsonutf8::isJetJsonIllegal(cp)) {
                        if (!illegalEscape(escape)) return false;
                    } else {
                        jsonutf8::append(buffer_, cp);
                    }
                } else if (loose) {
                    // The cursor stays just past the lone high surrogate's four digits.
                    jsonutf8::append(buffer_, kReplacement);  // the bytes after it read on as text
                } else {
                    fail(q, "Required a second \\u Unicode escape sequence following a surrogate \\u Unicode escape "
                            "sequence.");
                    return false;
                }
            } else if (jsonutf8::isJetJsonIllegal(unit)) {
                if (!illegalEscape(escape)) return false;
            } else {
                jsonutf8::append(buffer_, unit);
            }
            continue;
        }
        if (b < 0x20) {
            char text[64];
            std::snprintf(text, sizeof text, "Invalid character < 0x20 found in string: 0x%2.2x.", b);
            fail(q, text);
            return false;
        }
        // A run that needs no decoding: copy it whole.
        const unsigned char* run = q;
        // A sequence that skipText would stop at is handled here, by report or replacement, so the
        // copy below takes only text that needs no decoding.
        if (b >= 0x80) {
            const jsonutf8::Sequence s = jsonutf8::readSequence(q, end_);
            if (s.status == jsonutf8::SequenceStatus::Truncated) {
                fail(q, "End of buffer reached while parsing UTF8 in \"\" string.");
                return false;
            }
            if (s.status != jsonutf8::SequenceStatus::Ok || jsonutf8::isJetJsonIllegal(s.codePoint)) {
                if (!loose) {
                    fail(q, "Illegal UTF8 sequence found in \"\" string.");
                    return false;
                }
                jsonutf8::append(buffer_, kReplacement);
                q += s.length;
                continue;
            }
            q += s.length;  // the run starts with it
        }
        // Extends the run through following plain text and valid sequences, up to the next quote,
        // backslash, control byte or bad sequence.
        q = skipText(q, end_);
        buffer_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(q - run));
    }
    // q rests on the closing quote that ended the loop.
    at_ = q + 1;
    text = buffer_;
    return true;
}

// Checks the JSON number grammar from the cursor and returns a kind plus 64 raw bits: the signed
// or unsigned integer, or the double's bit pattern. Every branch needs a byte after the number, so
// "[1" with nothing after the digit fails as "Invalid number.".
bool JTParseState::readNumber(JTTokenCache::Kind& kind, std::uint64_t& bits) {
    const unsigned char* const start = at_;
    const unsigned char* p = start;
    bool floating = false;
    // The cursor is passed, not captured: a captured one would live in
    // memory through the digit loops.
    auto invalid = [this](const unsigned char* at) {
        fail(at, "Invalid number.");
        return false;
    };
    const bool negative = *p == '-';
    if (negative) ++p;
    if (p >= end_) return invalid(p);
    const unsigned char* digits = p;
    // The integer part's value is taken on the way: up to 19 digits cannot
    // overflow 64 bits, longer runs are checked below.
    std::uint64_t magnitude = 0;
    // A leading zero takes no further digits, so "0123" ends after "0" and the '1' fails later as
    // the caller's next token.
    if (*p == '0') {
        ++p;
    } else if (isDigit(*p)) {
        // readDigits accumulates as it goes. Past 19 digits the value may have wrapped, and the
        // integer path below counts again.
        p = jsondigits::readDigits(p, end_, magnitude);
    } else {
        return invalid(p);
    }
    const unsigned char* digitsEnd = p;
    if (p >= end_) return invalid(p);
    // A fraction's digits go on into the same value, for the exact
    // conversion of short doubles below; it is of use only while the
    // number has at most 19 digits in all.
    std::size_t fractionDigits = 0;
    if (*p == '.') {
        floating = true;
        ++p;
        if (p >= end_ || !isDigit(*p)) return invalid(p);
        const unsigned char* fraction = p;
        // Fraction digits continue the same accumulator, so "12.5" holds 125 with fractionDigits =
        // 1.
        p = jsondigits::readDigits(p, end_, magnitude);
        if (p >= end_) return invalid(p);
        fractionDigits = static_cast<std::size_t>(p - fraction);
    }
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        floating = true;
        ++p;
        const bool negativeExponent = p < end_ && *p == '-';
        if (p < end_ && (*p == '+' || *p == '-')) ++p;
        if (p >= end_ || !isDigit(*p)) return invalid(p);
        // Held short of overflow; anything this large is the general conversion's.
        while (p < end_ && isDigit(*p)) {
            // Digits past the cap are still consumed. "1e9999999" stops growing at 999999, far
            // beyond any double's range, so the conversion reports it as overflow.
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (p >= end_) return invalid(p);
        if (negativeExponent) exponent = -exponent;
    }
    const std::size_t length = static_cast<std::size_t>(p - start);
    at_ = p;
    // Only "-0" exactly: longer spellings such as "-0.0" or "-0e1" are already floating.
    if (length == 2 && negative && *digits == '0') floating = true;  // "-0" is the double -0.0

    auto tooLarge = [&](const char* format, auto clamped) {
        const std::string text(reinterpret_cast<const char*>(start), length);
        char message[512];
        std::snprintf(message, sizeof message, format, text.c_str(), clamped);
        fail(start, message);
        return false;
    };
    if (floating) {
        double d = 0;
        // Most doubles are short and converted exactly on the spot; the
        // general conversion takes the rest, to the same correctly rounded
        // values.
        const auto digitCount = static_cast<std::size_t>(digitsEnd - digits) + fractionDigits;
        // Short numbers go to the exact conversion as magnitude × 10^(exponent − fractionDigits).
        // For example "12.5e3" gives 125 × 10^2. Longer numbers, or ones fromDecimal declines, are
        // parsed again from the text.
        if (digitCount > 19 ||
            !jsondouble::fromDecimal(magnitude, exponent - static_cast<int>(fractionDigits), negative, d)) {
            const auto res =
                std::from_chars(reinterpret_cast<const char*>(start), reinterpret_cast<const char*>(p), d);
            // strtod on the same text tells the two apart: a zero result means underflow, as with
            // "1e-400", and anything else means overflow, as with "1e400".
            if (res.ec == std::errc::result_out_of_range) {
                const std::string text(reinterpret_cast<const char*>(start), length);
                const double converted = std::strtod(text.c_str(), nullptr);
                char message[512];
                std::snprintf(message, sizeof message,
                              "The value '%s' could not be represented as a 'double' due to %s.", text.c_str(),
                              converted == 0 ? "underflow" : "overflow");
                fail(start, message);
                return false;
            }
            if (res.ec != std::errc() || res.ptr != reinterpret_cast<const char*>(p)) {
                fail(start, "The conversion function did not consume all of the number tokens characters.");
                return false;
            }
        }
        kind = JTTokenCache::kDouble;
        // The double's bytes are carried unchanged in the 64-bit slot; the kind tells the cache
        // how to read them.
        std::memcpy(&bits, &d, 8);
        return true;
    }
    // Integers: a run of over 19 digits is taken again, watching for overflow.
    bool overflow = false;
    // Twenty or more digits are recounted with a check before each step. For example
    // 18446744073709551616, which is 2^64, sets overflow on its last digit.
    if (digitsEnd - digits > 19) {
        magnitude = 0;
        for (const unsigned char* d = digits; d < digitsEnd; ++d) {
            const unsigned digit = *d - '0';
            if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
            magnitude = magnitude * 10 + digit;
        }
    }
    if (negative) {
        // The magnitude of INT64_MIN is 2^63, one more than INT64_MAX, so "-9223372036854775808"
        // is accepted and built directly, since negating 2^63 as a signed value is not
        // representable.
        constexpr std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + 1;
        if (overflow || magnitude > limit)
            return tooLarge("The value '%s' exceeded the minimum value that could be represented: %lld.",
                            static_cast<long long>(INT64_MIN));
        const std::int64_t v = magnitude == limit ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
        kind = JTTokenCache::kSigned;
        bits = static_cast<std::uint64_t>(v);
        return true;
    }
    if (overflow)
        return tooLarge("The value '%s' exceeded the maximum value that could be represented: %llu.",
                        static_cast<unsigned long long>(UINT64_MAX));
    kind = JTTokenCache::kUnsigned;
    bits = magnitude;
    return true;
}

// The token kinds that can begin a value, as opposed to punctuation.
bool JTParseState::isValueToken(TokenKind kind) const {
    switch (kind) {
        case TokenKind::Number: case TokenKind::String: case TokenKind::ObjectBegin: case TokenKind::ArrayBegin:
        case TokenKind::True: case TokenKind::False: case TokenKind::Null:
            return true;
        default:
            return false;
    }
}

template <bool kPlatform>
ns::Value JTParseState::stringValue(std::string_view text) {
    // Platform values are copied wherever they go, so handing out a cached
    // one saves nothing over making it: platform builds skip the cache.
    if constexpr (kPlatform) return levels_.text(text);
    // The codec's builds share one value for repeated strings through the cache, keyed by a hash
    // of the bytes.
    return cachedString(text, JTDictionary::hashBytes(text.data(), text.size()));
}

// Object keys come here too, with the hash already computed, so makeDictionary can insert them
// without hashing again.
ns::Value JTParseState::cachedString(std::string_view text, std::uint32_t hash) {
    // The empty string is one shared constant, never cached.
    if (text.empty()) return ns::Value(std::string());
    return cache_.string(text, hash);
}

template <bool kPlatform>
ns::Value JTParseState::numberValue(JTTokenCache::Kind kind, std::uint64_t bits) {
    // The codec's builds share values for repeated numbers through the cache, keyed by kind and
    // bits.
    if constexpr (kPlatform) return JTTokenCache::makeNumber(kind, bits);
    return cache_.number(kind, bits);
}

// Reads the value at at_ (past any white space) into out, a nil slot in its
// container: containers are made in it, a scalar is made first and then
// moved in, so that a failure to make one leaves the slot as it was.
// Anything that cannot start a value fails as the token it is, at this place.
template <bool kPlatform>
bool JTParseState::parseValue(std::size_t depth, ns::Value& out, Place place, unsigned expect) {
    auto set = [&out](ns::Value&& v) {
        out.~Value();
        new (&out) ns::Value(std::move(v));
    };
    if (at_ < end_) {
        // Containers before the jump table: in nested documents they are
        // most of the values, and two comparisons cost less than the table.
        const unsigned char b = *at_;
        // The depth is incremented here; the container checks it against the limit.
        if (b == '{') {
            ++at_;
            return parseObject<kPlatform>(depth + 1, out);
        }
        if (b == '[') {
            ++at_;
            return parseArray<kPlatform>(depth + 1, out);
        }
        switch (b) {
            case '"': {
                std::string_view text;
                if (!readString(text)) return false;
                set(stringValue<kPlatform>(text));
                return true;
            }
            case 't': if (!readLiteral("true", 4)) return false; set(ns::Value(true)); return true;
            case 'f': if (!readLiteral("false", 5)) return false; set(ns::Value(false)); return true;
            case 'n': if (!readLiteral("null", 4)) return false; set(ns::Value::null()); return true;
            case '-': case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
                JTTokenCache::Kind kind;
                std::uint64_t bits;
                if (!readNumber(kind, bits)) return false;
                set(numberValue<kPlatform>(kind, bits));
                return true;
            }
            default: break;
        }
    }
    // Also reached at the end of the text, where failToken's re-read of the token fails as
    // unexpected.
    return failToken(place, expect);
}

template <bool kPlatform>
bool JTParseState::parseArray(std::size_t depth, ns::Value& out) {
    // Checked before any level is taken, so a too-deep document fails at the bracket that crossed
    // the limit (at_ − 1).
    if (depth > kMaxDepth) {
        fail(at_ - 1, kNestingMessage);
        return false;
    }
    // Children are made in place: deeper containers use levels of their own.
    std::vector<ns::Value>& values = levels_.beginArray(depth);
    bool closed = false;
    // When the text ends right after '[', closed stays false with no error, and parse then reports
    // the end of the buffer.
    if (toNextToken()) {
        unsigned expect = kValue | kClose;
        closed = at_ < end_ && *at_ == ']';
        while (!closed) {
            // The new nil slot is the value's place; on failure it stays in the level until the
            // clear below.
            if (!parseValue<kPlatform>(depth, values.emplace_back(), Place::Array, expect)) break;
            if (!toNextToken()) break;
            if (at_ < end_ && *at_ == ',') {
                ++at_;
                if (!toNextToken()) break;
                // After a comma only a value may follow, so a ']' there fails as a trailing comma.
                expect = kValue;
                continue;
            }
            closed = at_ < end_ && *at_ == ']';
            // failToken has no return-value check here, because the break ends the loop whatever
            // it returns.
            if (!closed) failToken(Place::Array, kComma | kClose);
            break;
        }
    }
    if (!closed) {
        // Emptying the level drops the partial children, so the next array at this depth starts
        // clean.
        values.clear();
        return false;
    }
    ++at_;
    out.~Value();  // made in its place, as scalars are
    if constexpr (kPlatform) new (&out) ns::Value(levels_.finishArray(depth));
    else new (&out) ns::Value(makeArray(depth));
    return true;
}

template <bool kPlatform>
bool JTParseState::parseObject(std::size_t depth, ns::Value& out) {
    if (depth > kMaxDepth) {
        fail(at_ - 1, kNestingMessage);
        return false;
    }
    // Platform objects make their entries in place, in a level of their own;
    // the codec's objects collect pairs on the shared stack, the member
    // being read in `pair` (left empty by each move).
    std::vector<ns::Dictionary::Entry>* entries = nullptr;
    std::size_t base = 0;
    // In platform builds pair is a null placeholder and no Pair storage exists.
    [[maybe_unused]] std::conditional_t<kPlatform, std::nullptr_t, Pair> pair{};
    if constexpr (kPlatform) entries = &levels_.beginObject(depth);
    else base = pairs_.size();
    unsigned expect = kValue | kClose;
    bool closed = false;
    while (toNextToken()) {
        // A key starts a member; any other token falls through to the check after this block.
        if (at_ < end_ && *at_ == '"') {
            std::string_view key;
            if (!readString(key)) break;
            // The key's bytes may live in the string buffer: take them now.
            ns::Value* value;
            if constexpr (kPlatform) {
                // The key is copied into the entry before the value is read, because reading the
                // value may overwrite buffer_, where the key's bytes may live.
                entries->emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
                value = &entries->back().second;
            } else {
                pair.keyHash = JTDictionary::hashBytes(key.data(), key.size());
                pair.key = cachedString(key, pair.keyHash);
                value = &pair.value;
            }
            if (at_ < end_ && *at_ == ':') {
                ++at_;  // compact text: the colon right after its key
            } else {
                if (!toNextToken()) break;
                if (at_ < end_ && *at_ == ':') {
                    ++at_;
                } else {
                    failToken(Place::Colon, 0);
                    break;
                }
            }
            if (!toNextToken()) break;
            if (!parseValue<kPlatform>(depth, *value, Place::MemberValue, kValue)) break;
            // A member joins the shared stack only once its value is complete, and the move leaves
            // pair empty for the next key.
            if constexpr (!kPlatform) pairs_.push_back(std::move(pair));
            if (!toNextToken()) break;
            if (at_ < end_ && *at_ == ',') {
                ++at_;
                // After a comma a key is required, so {"a":1,} fails at '}' with "Unexpected
                // '}'.".
                expect = kValue;
                continue;
            }
            closed = at_ < end_ && *at_ == '}';
            if (!closed) failToken(Place::Object, kComma | kClose);
            break;
        }
        // Reached with the first token after '{' or after a comma. Only the first, where kClose is
        // still expected, may close the object, as in "{}".
        closed = at_ < end_ && *at_ == '}' && (expect & kClose);
        if (!closed) failToken(Place::Object, expect);
        break;
    }
    if (!closed) {
        if constexpr (kPlatform) entries->clear();
        else pairs_.resize(base);
        return false;
    }
    ++at_;
    out.~Value();
    if constexpr (kPlatform) new (&out) ns::Value(levels_.finishObject(depth));
    else new (&out) ns::Value(makeDictionary(base));
    return true;
}

// The codec's own array kinds.
ns::Value JTParseState::makeArray(std::size_t depth) {
    // Build::Collections makes the immutable JTArray; every other codec build makes
    // JTMutableArray. The values are taken out of the level for this depth.
    if (build_ == Build::Collections)
        return ns::Value(std::shared_ptr<JTArray>(new JTArray(levels_.takeValues(depth))));
    return ns::Value(std::shared_ptr<JTMutableArray>(new JTMutableArray(levels_.takeValues(depth))));
}

// Sizes the table for the n pairs above base, then inserts them in document order with their
// cached key hashes. Popping back to base leaves the pairs of enclosing objects for their own
// dictionaries.
ns::Value JTParseState::makeDictionary(std::size_t base) {
    const std::size_t n = pairs_.size() - base;
    std::shared_ptr<JTDictionary> d(build_ == Build::Collections
                                        ? new JTDictionary(JTDictionary::capacityForCount(n))
                                        : new JTMutableDictionary(JTDictionary::capacityForCount(n)));
    for (std::size_t i = base; i < pairs_.size(); ++i)
        d->insert(pairs_[i].keyHash, std::move(pairs_[i].key), std::move(pairs_[i].value));
    pairs_.resize(base);
    return ns::Value(std::move(d));
}

// Resets all cursor, line, error and stack state, so one state object can decode documents one
// after another. The top level must be an array or an object, and text after it is rejected unless
// the option allows it.
ns::Value JTParseState::parse(const unsigned char* bytes, std::size_t length, Build build) {
    begin_ = at_ = bytes;
    end_ = bytes + length;
    line_ = 1;
    lineStart_ = 0;
    error_.reset();
    build_ = build;
    pairs_.clear();
    levels_.beginDecode(length);
    ns::Value result;
    bool ok = false;
    try {
        // An empty buffer has no first token to read.
        if (length == 0) {
            fail(at_, "Reached the end of the buffer.");
        } else {
            Token token;
            if (readToken(token)) {
                const bool platform = build == Build::PlatformCollections;
                if (token.kind == TokenKind::ArrayBegin)
                    ok = platform ? parseArray<true>(1, result) : parseArray<false>(1, result);
                else if (token.kind == TokenKind::ObjectBegin)
                    ok = platform ? parseObject<true>(1, result) : parseObject<false>(1, result);
                else
                    fail(token.start, "Expected either '[' or '{'.");
            }
        }
        if (ok) {
            // Trailing white space, and comments when enabled, are allowed after the value.
            skipWhitespace();
            if (at_ < end_ && !(options_ & kJTParseOptionPermitTextAfterValidJSON)) {
                fail(at_, "A valid JSON object was parsed but there were additional non-white-space characters "
                          "remaining.");
                ok = false;
            }
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory abandons the parse with whatever error was already set, or the
        // generic one below.
        ok = false;
    }
    if (!ok) {
        result = ns::Value();
        // Used when a failure left no error, for example when the text ends right after an opening
        // bracket or a comma, where toNextToken stops without failing.
        if (!error_) fail(at_, at_ >= end_ ? "Reached the end of the buffer." : "Unable to parse JSON.");
    }
    // The levels and pair stack are released on success and failure alike.
    levels_.endDecode();
    pairs_.clear();
    return result;
}
