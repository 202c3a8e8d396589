#include "net/json/JTSerializer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "net/json/JTArray.h"
#include "net/json/JTDictionary.h"
#include "net/json/JsonClassName.h"
#include "net/json/JsonDoubleText.h"
#include "net/json/JsonUtf8.h"

namespace {

constexpr std::uint64_t kOnes = ~0ULL / 255;
constexpr std::uint64_t kHighs = kOnes * 128;

inline std::uint64_t hasZero(std::uint64_t v) { return (v - kOnes) & ~v & kHighs; }

// True when any of the eight bytes must be escaped: a double quote, a
// backslash or a control byte (bytes from 0x80 on never match).
inline bool needsEscape(std::uint64_t w) {
    return (((w - kOnes * 0x20) & ~w & kHighs) | hasZero(w ^ (kOnes * '"')) | hasZero(w ^ (kOnes * '\\'))) != 0;
}

// True when any of the eight bytes needs more than a copy: one to escape or
// a byte from 0x80 on.
inline bool needsWork(std::uint64_t w) { return needsEscape(w) || (w & kHighs) != 0; }

constexpr char kHex[] = "0123456789abcdef";

void appendUnitEscape(JsonTextBuffer& out, unsigned unit) {
    const char e[6] = {'\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15], kHex[(unit >> 4) & 15],
                       kHex[unit & 15]};
    out.append(e, 6);
}

bool isCollection(const ns::Value& v) {
    return v.isArray() || v.isDictionary() || v.as<JTArray>() || v.as<JTDictionary>();
}

}  // namespace

void JTSerializer::fail(const std::string& message) {
    if (!error_) error_ = ns::Error::withDescription(kJTErrorDomain, -1, message);
}

ns::Value JTSerializer::serialize(const ns::Value& object, unsigned options, unsigned encodeOption,
                                  ns::ErrorPtr* error) {
    if (error) *error = nullptr;
    out_ = JsonTextBuffer();
    options_ = options;
    encodeOption_ = encodeOption;
    error_.reset();

    bool ok;
    if ((encodeOption & kJTEncodeOptionCollectionObj) && !isCollection(object)) {
        fail("Unable to serialize object class " + jsonClassName(object) + ", expected a NSArray or NSDictionary.");
        ok = false;
    } else if ((encodeOption & kJTEncodeOptionStringObj) && !object.isString()) {
        fail("Unable to serialize object class " + jsonClassName(object) + ", expected a NSString.");
        ok = false;
    } else if (object.isString()) {
        ok = encodeString(object.asString(), !(encodeOption & kJTEncodeOptionStringObjTrimQuotes));
    } else if (options & kJTSerializeOptionPretty) {
        ok = encodeTree<true>(object);
    } else {
        ok = encodeTree<false>(object);
    }

    ns::Value result;
    if (ok) {
        switch (encodeOption & kJTEncodeOptionAsTypeMask) {
            case kJTEncodeOptionAsString: result = out_.takeValue(); break;
            case kJTEncodeOptionAsData: {
                const std::string text = out_.take();
                result = ns::Value(ns::Data(std::vector<std::uint8_t>(text.begin(), text.end())));
                break;
            }
            default: fail("Unknown encode as type."); break;
        }
    }
    out_ = JsonTextBuffer(0);
    if (error && result.isNil()) *error = error_;
    return result;
}

namespace {

// One open container of the walk, and what is left of it: a range of
// array elements, dictionary entries or codec dictionary slots. Plain and
// small, as a deep document opens one per level.
struct OpenContainer {
    enum class Shape : std::uint8_t { Array, Dictionary, CodecDictionary };
    Shape shape;
    char close;
    bool first;
    bool holds;  // holds a value on the walk's own stack of held values
    const void* next;
    const void* end;
};

}  // namespace

// The structure is walked with a stack of open containers, not by
// recursion, and the write position stays in a local while the walk writes
// brackets, commas, short keys and integers: a deeply nested document costs
// no call per level, and a byte written no reload of the position. Strings,
// doubles and the rest go through the buffer's own methods.
template <bool Pretty>
bool JTSerializer::encodeTree(const ns::Value& root) {
    using Shape = OpenContainer::Shape;
    std::vector<OpenContainer> open;
    open.reserve(32);
    // Codec collections (or their platform form) being written, kept alive.
    std::vector<ns::Value> held;
    JsonCursor out(out_);
    auto newline = [&out](std::size_t depth) {
        char* at = out.room(1 + 2 * depth);
        *at++ = '\n';
        std::memset(at, ' ', 2 * depth);
        out.advance(at + 2 * depth);
    };
    auto separator = [&](OpenContainer& c) {
        if (c.first) {
            c.first = false;
            return;
        }
        out.put(',');
        if constexpr (Pretty) newline(open.size());
    };
    auto fullString = [&](std::string_view text) {
        out.handOver();
        if (!encodeString(text, true)) return false;
        out.takeBack();
        return true;
    };
    constexpr std::string_view kKeyEnd = Pretty ? "\": " : "\":";

    const ns::Value* value = &root;
    for (;;) {
        // A container opens: its range, shape and brackets.
        OpenContainer opened{Shape::Array, ']', true, false, nullptr, nullptr};
        char bracket = 0;
        switch (value->kind()) {
            case ns::ValueKind::Dictionary: {
                const ns::Dictionary& dictionary = value->asDictionary();
                opened = {Shape::Dictionary, '}', true, false, dictionary.begin(), dictionary.end()};
                bracket = '{';
                break;
            }
            case ns::ValueKind::Array: {
                const ns::Array& array = value->asArray();
                opened.next = array.data();
                opened.end = array.data() + array.size();
                bracket = '[';
                break;
            }
            case ns::ValueKind::String:
                if (!fullString(value->asString())) return false;
                break;
            case ns::ValueKind::Integer: {
                char* at = out.room(24);
                out.advance(std::to_chars(at, at + 24, value->longLongValue()).ptr);
                break;
            }
            case ns::ValueKind::Object:
                if (auto array = value->as<JTArray>()) {
                    const ns::Array& items = held.emplace_back(array->toValue()).asArray();
                    opened = {Shape::Array, ']', true, true, items.data(), items.data() + items.size()};
                    bracket = '[';
                } else if (auto dictionary = value->as<JTDictionary>()) {
                    held.push_back(*value);
                    const auto& slots = dictionary->entries();
                    opened = {Shape::CodecDictionary, '}', true, true, slots.data(), slots.data() + slots.size()};
                    bracket = '{';
                } else {
                    fail("Unable to serialize object class " + jsonClassName(*value) + ".");
                    return false;
                }
                break;
            default:
                out.handOver();
                if (!encodeScalar(*value)) return false;
                out.takeBack();
                break;
        }
        if (bracket) {
            if (open.size() >= kMaxDepth) {
                fail(kNestingMessage);
                return false;
            }
            out.put(bracket);
            open.push_back(opened);
            if constexpr (Pretty) newline(open.size());
        }
        // The next value to write: the innermost open container's next
        // member; containers with none left are closed on the way.
        for (value = nullptr; !value;) {
            if (open.empty()) {
                out.handOver();
                return true;
            }
            OpenContainer& c = open.back();
            switch (c.shape) {
                case Shape::Array: {
                    const auto* item = static_cast<const ns::Value*>(c.next);
                    if (item != c.end) {
                        separator(c);
                        c.next = item + 1;
                        value = item;
                    }
                    break;
                }
                case Shape::Dictionary: {
                    const auto* pair = static_cast<const ns::Dictionary::Entry*>(c.next);
                    if (pair != c.end) {
                        c.next = pair + 1;
                        separator(c);
                        char* at = JsonTextBuffer::writeShortPlainText(
                            out.room(JsonTextBuffer::kShortText + 1 + kKeyEnd.size()), pair->first, kKeyEnd);
                        if (at) {
                            out.advance(at);
                        } else {
                            if (!fullString(pair->first)) return false;
                            out.put(kKeyEnd.data() + 1, kKeyEnd.size() - 1);
                        }
                        value = &pair->second;
                    }
                    break;
                }
                case Shape::CodecDictionary: {
                    const auto* slot = static_cast<const JTDictionary::Entry*>(c.next);
                    const auto* end = static_cast<const JTDictionary::Entry*>(c.end);
                    while (slot != end && slot->key.isNil()) ++slot;
                    c.next = slot;
                    if (slot != end) {
                        c.next = slot + 1;
                        separator(c);
                        if (!slot->key.isString()) {
                            fail("Key must be a string object.");
                            return false;
                        }
                        if (!fullString(slot->key.asString())) return false;
                        out.put(kKeyEnd.data() + 1, kKeyEnd.size() - 1);
                        value = &slot->object;
                    }
                    break;
                }
            }
            if (value) break;
            const char close = c.close;
            if (c.holds) held.pop_back();
            open.pop_back();
            if constexpr (Pretty) newline(open.size());
            out.put(close);
        }
    }
}

bool JTSerializer::encodeScalar(const ns::Value& value) {
    switch (value.kind()) {
        case ns::ValueKind::Bool:
            if (value.boolValue())
                out_.append("true", 4);
            else
                out_.append("false", 5);
            return true;
        case ns::ValueKind::Integer: {
            char* at = out_.room(24);
            out_.commit(std::to_chars(at, at + 24, value.longLongValue()).ptr);
            return true;
        }
        case ns::ValueKind::Unsigned: {
            char* at = out_.room(24);
            out_.commit(std::to_chars(at, at + 24, value.unsignedLongLongValue()).ptr);
            return true;
        }
        case ns::ValueKind::Double: return encodeDouble(value.doubleValue());
        case ns::ValueKind::Decimal: return encodeDouble(value.doubleValue());
        case ns::ValueKind::Null: out_.append("null", 4); return true;
        default:
            fail("Unable to serialize object class " + jsonClassName(value) + ".");
            return false;
    }
}

bool JTSerializer::encodeDouble(double d) {
    if (!std::isfinite(d)) {
        fail("Floating point values must be finite.  JSON does not support NaN or Infinity.");
        return false;
    }
    out_.commit(jsondouble::writeG17(d, out_.room(jsondouble::kMaxLength)));
    return true;
}

bool JTSerializer::encodeString(std::string_view text, bool quotes) {
    // Short plain texts (most keys and values) go out in one piece.
    if (quotes && out_.appendShortPlainText(text, "\"")) return true;
    if (quotes) out_.push_back('"');
    // The encoder is knowingly more lenient than the decoder: U+0000 goes out
    // as the escape \u0000 and, unless writing ASCII only, the non-characters
    // (U+FFFF, U+FDD0..U+FDEF and the like) as their raw UTF-8 bytes; the
    // decoder refuses both. The codec's contract keeps that asymmetry, so
    // only ill-formed UTF-8 fails here.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const bool asciiOnly = options_ & kJTSerializeOptionEscapeUnicode;
    // Bytes that need no change (plain ASCII, and well-formed UTF-8 unless
    // escaping it) collect in a run that is copied in one piece.
    const unsigned char* run = p;
    auto flush = [&]() { out_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run)); };
    while (p < end) {
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (needsWork(w)) break;
            p += 8;
        }
        if (p >= end) break;
        const unsigned char b = *p;
        if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\') {
            ++p;
            continue;
        }
        if (b >= 0x80 && !asciiOnly) {
            // Well-formed UTF-8 stays as it is: check a whole stretch of it.
            do {
                const jsonutf8::Sequence s = jsonutf8::readSequence(p, end);
                if (s.status != jsonutf8::SequenceStatus::Ok) {
                    fail("An error occurred converting the contents of a NSString to UTF8.");
                    return false;
                }
                p += s.length;
            } while (p < end && *p >= 0x80);
            continue;
        }
        if (b >= 0x80) {
            const jsonutf8::Sequence s = jsonutf8::readSequence(p, end);
            if (s.status != jsonutf8::SequenceStatus::Ok || jsonutf8::isJetJsonIllegal(s.codePoint)) {
                fail("Error converting UTF8.");
                return false;
            }
            flush();
            if (s.codePoint > 0xFFFF) {
                appendUnitEscape(out_, (s.codePoint >> 10) + 0xD7C0);
                appendUnitEscape(out_, (s.codePoint & 0x3FF) | 0xDC00);
            } else {
                appendUnitEscape(out_, s.codePoint);
            }
            p += s.length;
            run = p;
            continue;
        }
        flush();
        switch (b) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\b': out_ += "\\b"; break;
            case '\t': out_ += "\\t"; break;
            case '\n': out_ += "\\n"; break;
            case '\f': out_ += "\\f"; break;
            case '\r': out_ += "\\r"; break;
            default: appendUnitEscape(out_, b); break;
        }
        ++p;
        run = p;
    }
    flush();
    if (quotes) out_.push_back('"');
    return true;
}
