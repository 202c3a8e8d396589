#include "net/json/TinyJsonWriter.h"

#include <algorithm>
#include <optional>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "net/json/JTArray.h"
#include "net/json/JTDictionary.h"
#include "net/json/JsonClassName.h"
#include "net/json/JsonUtf8.h"

namespace {

// Bytes that stop a plain run: 0..31, the double quote and the backslash
// (escaped), and the lead bytes of multi-byte UTF-8 (checked, then copied).
struct EscapeTable {
    bool needs[256] = {};
    EscapeTable() {
        for (int c = 0; c < 32; ++c) needs[c] = true;
        for (int c = 0x80; c < 256; ++c) needs[c] = true;
        needs[static_cast<unsigned char>('"')] = needs[static_cast<unsigned char>('\\')] = true;
    }
};
const EscapeTable kEscapes;

// The shortest text that reads back as the same double, as ns::formatDouble
// writes it (whole numbers below 10^15 in plain digits), written in place.
// Whole numbers of more than 15 digits go to exponent form, as the platform
// writes them, so that no reader takes them for (possibly out of range)
// integers.
char* writeNumberText(double d, char* at) {
    char* const end = at + 40;
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        if (d == 0 && std::signbit(d)) {
            *at++ = '-';
            *at++ = '0';
            return at;
        }
        return std::to_chars(at, end, static_cast<std::int64_t>(d)).ptr;
    }
    char* last = std::to_chars(at, end, d).ptr;
    if (last - at > 16 && std::find_if(at, last, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == last)
        last = std::to_chars(at, end, d, std::chars_format::scientific).ptr;
    return last;
}

}  // namespace

ns::Value TinyJsonWriter::stringWithObject(const ns::Value& value, ns::ErrorPtr* error) {
    clearErrorTrace();
    depth_ = 0;
    ns::Value result;
    const bool collection = value.isArray() || value.isDictionary() || value.as<JTArray>() || value.as<JTDictionary>();
    if (collection) {
        JsonTextBuffer out(128);
        if (humanReadable_ ? writeTree<true>(value, out) : writeTree<false>(value, out)) result = out.takeValue();
    }
    if (result.isNil()) addErrorWithCode(4, "Not valid type for JSON");
    if (error) *error = result.isNil() ? errorTrace().back() : nullptr;
    return result;
}

bool TinyJsonWriter::writeScalar(const ns::Value& value, JsonTextBuffer& out) {
    switch (value.kind()) {
        case ns::ValueKind::Bool: out += value.boolValue() ? "true" : "false"; return true;
        case ns::ValueKind::Integer: {
            char* at = out.room(24);
            out.commit(std::to_chars(at, at + 24, value.longLongValue()).ptr);
            return true;
        }
        case ns::ValueKind::Unsigned: {
            char* at = out.room(24);
            out.commit(std::to_chars(at, at + 24, value.unsignedLongLongValue()).ptr);
            return true;
        }
        case ns::ValueKind::Decimal: out += value.decimalText(); return true;
        case ns::ValueKind::Double: {
            const double d = value.doubleValue();
            if (std::isnan(d)) {
                addErrorWithCode(1, "NaN is not a valid number in JSON");
                return false;
            }
            if (std::isinf(d)) {
                addErrorWithCode(1, "Infinity is not a valid number in JSON");
                return false;
            }
            out.commit(writeNumberText(d, out.room(40)));
            return true;
        }
        case ns::ValueKind::Null: out += "null"; return true;
        default:
            addErrorWithCode(1, "JSON serialisation not supported for " + jsonClassName(value));
            return false;
    }
}

namespace {

// A pair listed apart from its dictionary (sorted, or from the codec's own
// dictionary); a key that is not a string fails when its turn comes.
struct ListedPair {
    std::string_view key;
    const ns::Value* object;
    bool keyIsString;
};

// One open container of the walk, and what is left of it: a range of array
// elements, dictionary entries or listed pairs. Plain and small, as a deep
// document opens one per level.
struct OpenContainer {
    enum class Shape : std::uint8_t { Array, Dictionary, Listed };
    Shape shape;
    char close;
    // Whether the value of the pair named by key is being written: if it
    // fails, the failure names the key.
    bool inPair;
    bool holds;  // holds a value on the walk's own stack of held values
    std::size_t written;
    std::string_view key;
    const void* next;
    const void* end;
};

}  // namespace

// The structure is walked with a stack of open containers, not by
// recursion, and the write position stays in a local while the walk writes
// brackets, commas, short keys and integers: a deeply nested document costs
// no call per level, and a byte written no reload of the position. Strings,
// doubles and the rest go through the buffer's own methods.
template <bool Readable>
bool TinyJsonWriter::writeTree(const ns::Value& root, JsonTextBuffer& buffer) {
    using Shape = OpenContainer::Shape;
    std::vector<OpenContainer> open;
    open.reserve(32);
    // Codec collections (or their platform form) being written, kept alive,
    // and the pairs of the listed dictionaries open.
    std::vector<ns::Value> held;
    std::vector<std::vector<ListedPair>> lists;
    JsonCursor out(buffer);
    auto newline = [&out](std::size_t depth) {
        char* at = out.room(1 + 2 * depth);
        *at++ = '\n';
        std::memset(at, ' ', 2 * depth);
        out.advance(at + 2 * depth);
    };
    // A failure names, innermost first, the key of every pair whose value
    // was being written around it.
    auto failed = [&] {
        for (auto c = open.rbegin(); c != open.rend(); ++c)
            if (c->inPair) addErrorWithCode(1, "Unsupported value for key " + std::string(c->key) + " in object");
        return false;
    };
    // The pairs of a dictionary listed apart (the last list made), sorted
    // when asked.
    auto listedRange = [&](OpenContainer& opened) {
        std::vector<ListedPair>& pairs = lists.back();
        if (sortKeys_)
            std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        opened.shape = Shape::Listed;
        opened.next = pairs.data();
        opened.end = pairs.data() + pairs.size();
    };
    auto fullString = [&](std::string_view text) {
        out.handOver();
        if (!writeString(text, buffer)) return false;
        out.takeBack();
        return true;
    };
    constexpr std::string_view kKeyEnd = Readable ? "\" : " : "\":";
    auto startPair = [&](OpenContainer& c, std::string_view key) {
        if (c.written++ > 0) out.put(',');
        if constexpr (Readable) newline(depth_);
        char* at = JsonTextBuffer::writeShortPlainText(out.room(JsonTextBuffer::kShortText + 1 + kKeyEnd.size()),
                                                       key, kKeyEnd);
        if (at) {
            out.advance(at);
        } else {
            if (!fullString(key)) return false;
            out.put(kKeyEnd.data() + 1, kKeyEnd.size() - 1);
        }
        c.key = key;
        c.inPair = true;
        return true;
    };

    const ns::Value* value = &root;
    for (;;) {
        // A container opens: its range, shape and brackets.
        OpenContainer opened{Shape::Array, ']', false, false, 0, {}, nullptr, nullptr};
        char bracket = 0;
        switch (value->kind()) {
            case ns::ValueKind::Dictionary: {
                const ns::Dictionary& dictionary = value->asDictionary();
                opened.close = '}';
                bracket = '{';
                if (sortKeys_) {
                    std::vector<ListedPair>& pairs = lists.emplace_back();
                    for (const auto& [key, object] : dictionary) pairs.push_back({key, &object, true});
                    listedRange(opened);
                } else {
                    opened.shape = Shape::Dictionary;
                    opened.next = dictionary.begin();
                    opened.end = dictionary.end();
                }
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
                if (!fullString(value->asString())) return failed();
                break;
            case ns::ValueKind::Integer: {
                char* at = out.room(24);
                out.advance(std::to_chars(at, at + 24, value->longLongValue()).ptr);
                break;
            }
            case ns::ValueKind::Object:
                if (auto array = value->as<JTArray>()) {
                    const ns::Array& items = held.emplace_back(array->toValue()).asArray();
                    opened.holds = true;
                    opened.next = items.data();
                    opened.end = items.data() + items.size();
                    bracket = '[';
                } else if (auto dictionary = value->as<JTDictionary>()) {
                    // The codec's own dictionaries: pairs in slot order.
                    held.push_back(*value);
                    std::vector<ListedPair>& pairs = lists.emplace_back();
                    for (const auto& e : dictionary->entries())
                        if (!e.key.isNil()) pairs.push_back({e.key.asString(), &e.object, e.key.isString()});
                    listedRange(opened);
                    opened.holds = true;
                    opened.close = '}';
                    bracket = '{';
                } else {
                    addErrorWithCode(1, "JSON serialisation not supported for " + jsonClassName(*value));
                    return failed();
                }
                break;
            default:
                out.handOver();
                if (!writeScalar(*value, buffer)) return failed();
                out.takeBack();
                break;
        }
        if (bracket) {
            if (!enterContainer()) return failed();
            out.put(bracket);
            open.push_back(opened);
        }
        // The next value to write: the innermost open container's next
        // member; containers with none left are closed on the way.
        for (value = nullptr; !value;) {
            if (open.empty()) {
                out.handOver();
                return true;
            }
            OpenContainer& c = open.back();
            c.inPair = false;
            switch (c.shape) {
                case Shape::Array: {
                    const auto* item = static_cast<const ns::Value*>(c.next);
                    if (item != c.end) {
                        c.next = item + 1;
                        if (c.written++ > 0) out.put(',');
                        if constexpr (Readable) newline(depth_);
                        value = item;
                    }
                    break;
                }
                case Shape::Dictionary: {
                    const auto* pair = static_cast<const ns::Dictionary::Entry*>(c.next);
                    if (pair != c.end) {
                        c.next = pair + 1;
                        if (!startPair(c, pair->first)) return failed();
                        value = &pair->second;
                    }
                    break;
                }
                case Shape::Listed: {
                    const auto* pair = static_cast<const ListedPair*>(c.next);
                    if (pair != c.end) {
                        c.next = pair + 1;
                        if (!pair->keyIsString) {
                            addErrorWithCode(1, "JSON object key must be string");
                            return failed();
                        }
                        if (!startPair(c, pair->key)) return failed();
                        value = pair->object;
                    }
                    break;
                }
            }
            if (value) break;
            const char close = c.close;
            const bool any = c.written > 0;
            if (c.holds) held.pop_back();
            if (c.shape == Shape::Listed) lists.pop_back();
            open.pop_back();
            leaveContainer();
            if (Readable && any) newline(depth_);
            out.put(close);
        }
    }
}

bool TinyJsonWriter::writeString(std::string_view text, JsonTextBuffer& out) {
    out.push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const unsigned char* run = p;
    for (;;) {
        while (p < end && !kEscapes.needs[*p]) ++p;
        if (p < end && *p >= 0x80) {
            // Bytes that are not UTF-8 would make text the parser refuses.
            const jsonutf8::Sequence s = jsonutf8::readSequence(p, end);
            if (s.status != jsonutf8::SequenceStatus::Ok) {
                addErrorWithCode(1, "JSON serialisation not supported for text that is not UTF-8");
                return false;
            }
            p += s.length;
            continue;
        }
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        if (p == end) break;
        switch (*p) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const char e[6] = {'\\', 'u', '0', '0', kHex[*p >> 4], kHex[*p & 15]};
                out.append(e, 6);
            }
        }
        run = ++p;
    }
    out.push_back('"');
    return true;
}
