/*
 * Implements the dynamic Value and its Array and Dictionary: text scanning with the platform's
 * saturating rules, and strings and decimals kept inline, packed or in a shared block. It also
 * covers owner counting and freeing of blocks, conversions between kinds, equality and the "%@"
 * description. Text enters through setText (or stringTakingBlock for a writer's block). Reads go
 * through text() or decimalText(), which check the payload's last byte to find where the text
 * lies. Blocks carry an owner count, and release() frees one when its last owner lets go, choosing
 * free, delete or the arena by kind and arenaOffset. Dictionaries keep insertion order and build a
 * hash index of entry positions on the first search past the threshold, dropping it whenever
 * positions shift.
 */
#include "platform/foundation/Value.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace ns {

namespace {

// The one shared nil, so lookups that find nothing can still return a reference; it lives until
// program exit.
const Value& nilValue() {
    static const Value v;
    return v;
}

// The C locale's six white-space characters, tested directly so that the current locale cannot
// change what scanning skips.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Whether a string may stand unquoted in a collection's description.
bool plainInDescription(std::string_view s) {
    // An empty string is never plain, so an empty key or nested element prints as two quote marks.
    if (s.empty()) return false;
    for (unsigned char c : s) {
        // Bytes of 0x80 and above count as plain, so UTF-8 text stands unquoted; a space, quote or
        // any punctuation outside this set forces quoting.
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '$' || c == '/' || c == ':' || c >= 0x80)) return false;
    }
    return true;
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    // Only the quote, backslash, newline, tab and carriage return are escaped; other control bytes
    // are copied as they are.
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default: out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

std::string dateDescription(const Date& d) {
    // Fractions of a second are floored first, so 1.9 seconds past a minute prints as :01, and
    // -0.5 prints 23:59:59 of the day before the epoch.
    double secs = std::floor(d.timeIntervalSince1970());
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    // The time is broken down in UTC, which is why the text ends in +0000.
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S +0000", &tm);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- scanning

std::int64_t scanLongLong(std::string_view text) {
    // Skips leading white space, takes one optional sign, then reads digits up to the first
    // non-digit; text with no digits, such as "abc" or "", gives 0.
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate as a negative number so that INT64_MIN fits; saturate.
    std::int64_t acc = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        // Asks whether acc * 10 - digit would fall below INT64_MIN; the division truncates toward
        // zero, which rounds the negative bound up. Once overflow is set, the loop keeps consuming
        // digits without changing acc.
        if (acc < (INT64_MIN + digit) / 10) {
            overflow = true;
        } else {
            acc = acc * 10 - digit;
        }
    }
    // "99999999999999999999" gives INT64_MAX and its negative INT64_MIN. A positive text that
    // reaches exactly INT64_MIN, "9223372036854775808", cannot be negated and also saturates to
    // INT64_MAX.
    if (overflow) return negative ? INT64_MIN : INT64_MAX;
    if (!negative) return acc == INT64_MIN ? INT64_MAX : -acc;
    return acc;
}

double scanDouble(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    // The number's text is measured first and copied out alone, so strtod reads no more than this
    // scanner accepts: "0x10" gives 0 here rather than 16, and "inf" or "nan" give 0 because a
    // digit is required.
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    }
    // At least one digit before or after the point: ".", "+" and "-." give 0, while ".5" and "5."
    // are numbers.
    if (!digits) return 0.0;
    // An exponent counts only when digits follow its optional sign; in "2e+x" the scanner backs up
    // to save and reads 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t save = i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        } else {
            i = save;
        }
    }
    std::string part(text.substr(start, i - start));
    if (!part.empty() && part[0] == '+') part.erase(0, 1);
    return std::strtod(part.c_str(), nullptr);
}

bool scanBool(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    // After white space and a sign, leading zeros are skipped and the first remaining character
    // decides: Y, y, T, t or a nonzero digit is true. So "YES", "true", "-1" and "007" are true,
    // while "0", "00", "" and "no" are false.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string formatDouble(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    // Whole numbers below 1e15 in size print with no point or exponent: 3.0 gives "3", -42.0 gives
    // "-42", negative zero gives "-0". Other values take to_chars's shortest text that reads back
    // as the same double, such as "0.1" or "1e+20".
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        std::string s = buf;
        return s == "-0" ? "-0" : s;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

// ------------------------------------------------------------------- Value

static_assert(std::is_trivially_copyable_v<Date>, "a value keeps a date as plain bytes");

// Concatenations of std::string, C strings, characters and StringRef views, each returning a
// std::string; the rvalue overload appends into the string it is given and returns it, reusing its
// buffer.
std::string operator+(const std::string& a, StringRef b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a).append(b);
    return out;
}
std::string operator+(std::string&& a, StringRef b) { return std::move(a.append(b)); }
std::string operator+(StringRef a, const std::string& b) { return a.str() + b; }
std::string operator+(const char* a, StringRef b) { return std::string(a).append(b); }
std::string operator+(StringRef a, const char* b) { return a.str().append(b); }
std::string operator+(StringRef a, StringRef b) { return a.str().append(b); }
std::string operator+(char a, StringRef b) { return std::string(1, a).append(b); }
std::string operator+(StringRef a, char b) { return a.str() + b; }

// A null pointer leaves the value nil rather than making an empty string.
Value::Value(const char* s) {
    if (s) setText(s, ValueKind::String);
}
// Data, arrays and dictionaries are moved into a heap box that begins with a SharedBlock, and the
// payload holds only the box's pointer.
Value::Value(Data d) : kind_(ValueKind::Data) { put(new detail::Boxed<Data>(std::move(d))); }
Value::Value(Array a) : kind_(ValueKind::Array) { put(new detail::Boxed<Array>(std::move(a))); }
Value::Value(Dictionary d) : kind_(ValueKind::Dictionary) { put(new detail::Boxed<Dictionary>(std::move(d))); }

// The shared_ptr itself is boxed, so copying the value adds an owner of the box, not of the
// object.
void Value::setObject(ObjectPtr object) {
    put(new detail::Boxed<ObjectPtr>(std::move(object)));
    kind_ = ValueKind::Object;
}

namespace {

// The characters a packed decimal may hold, by their four-bit codes.
constexpr char kDecimalCharacters[] = "0123456789.-+eE";
// Maps each byte to its index in kDecimalCharacters, 0 for '0' through 14 for 'E', and every other
// byte to -1; code 15 is never given.
constexpr std::array<std::int8_t, 256> kDecimalCodes = [] {
    std::array<std::int8_t, 256> codes{};
    for (auto& c : codes) c = -1;
    for (std::int8_t i = 0; i < 15; ++i) codes[static_cast<unsigned char>(kDecimalCharacters[i])] = i;
    return codes;
}();

}  // namespace

bool Value::packDecimal(std::string_view text) noexcept {
    // Only texts of 15 to 28 bytes are packed: 14 or fewer stand inside as plain text, and 28
    // characters at four bits each fill the 14 bytes.
    if (text.size() <= kInlineText || text.size() > DecimalText::kPackedLength) return false;
    unsigned char packed[kInlineText] = {};
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // Two characters a byte; a character outside the set has code -1, which
    // makes the pair's combined code negative.
    int outside = 0;
    std::size_t i = 0;
    // Character i goes into byte i / 2, even positions in the low four bits and odd ones in the
    // high: "1.5" packs '1' (1) and '.' (10) into 0xA1, then '5' alone into the next byte's low
    // half.
    for (; i + 2 <= n; i += 2) {
        const int low = kDecimalCodes[t[i]], high = kDecimalCodes[t[i + 1]];
        outside |= low | high;
        packed[i / 2] = static_cast<unsigned char>(static_cast<unsigned>(low) | static_cast<unsigned>(high) << 4);
    }
    if (i < n) {
        const int low = kDecimalCodes[t[i]];
        outside |= low;
        packed[i / 2] = static_cast<unsigned char>(low);
    }
    // Any outside character leaves the sign bit set in outside; nothing has been written yet, so
    // the payload is unchanged and setText falls back to plain text.
    if (outside < 0) return false;
    std::memcpy(payload_, packed, sizeof packed);
    // The place byte becomes 0x80 plus the length, 0x8F to 0x9C, which no inside length (0 to 14)
    // or kTextInBlock can equal.
    payload_[kInlineText] = static_cast<char>(kPackedDecimal + text.size());
    return true;
}

DecimalText Value::decimalText() const noexcept {
    if (kind_ != ValueKind::Decimal) return DecimalText();
    const auto place = static_cast<unsigned char>(payload_[kInlineText]);
    // Plain text, inside or in a block, is viewed where it lies; only a packed text is rebuilt
    // into chars_.
    if (place == kTextInBlock || place <= kInlineText) return DecimalText(text());
    DecimalText unpacked;
    const std::size_t size = place - kPackedDecimal;
    for (std::size_t i = 0; i < size; ++i)
        unpacked.chars_[i] = kDecimalCharacters[static_cast<unsigned char>(payload_[i / 2]) >> (i % 2 * 4) & 15];
    unpacked.chars_[size] = '\0';
    // The view points at this object's own chars_, so the returned object depends on the copy
    // constructor, which repoints a copy at the copy's characters.
    unpacked.StringRef::operator=(StringRef(unpacked.chars_, size));
    return unpacked;
}

namespace {

// The unsigned value of a text: leading spaces, a sign, then digits;
// saturates at the top and wraps a negative one, as the platform does.
std::uint64_t scanUnsignedLongLong(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && isSpace(t[i])) ++i;
    // A minus goes through the signed scan and wraps: "-1" gives UINT64_MAX, and a text below
    // INT64_MIN gives INT64_MIN reinterpreted, 2^63.
    if (i < t.size() && t[i] == '-') return static_cast<std::uint64_t>(scanLongLong(t));
    if (i < t.size() && t[i] == '+') ++i;
    std::uint64_t acc = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(t[i] - '0');
        // Returns UINT64_MAX at the first digit that would pass it, without reading the rest.
        if (acc > (UINT64_MAX - digit) / 10) return UINT64_MAX;
        acc = acc * 10 + digit;
    }
    return acc;
}

// A decimal's conversions unpack its text into a buffer on the stack; they
// stay out of line so that the conversions of the other kinds, which
// writers call for every number, keep their small frames.
[[gnu::noinline]] double decimalDouble(const Value& v) { return scanDouble(v.decimalText()); }
[[gnu::noinline]] std::int64_t decimalLongLong(const Value& v) {
    const DecimalText t = v.decimalText();
    // With a point or exponent the decimal converts through double and the Double rules: "2.7"
    // gives 2, "1e3" gives 1000, "1e30" saturates to INT64_MAX. Without one, the digits are
    // scanned exactly, so a 19-digit integer keeps every digit.
    if (t.find_first_of(".eE") != std::string_view::npos) return Value(scanDouble(t)).longLongValue();
    return scanLongLong(t);
}
[[gnu::noinline]] std::uint64_t decimalUnsignedLongLong(const Value& v) {
    return scanUnsignedLongLong(v.decimalText());
}
// The decimal's text as written, so "1.50" stays "1.50" instead of being formatted as a double.
[[gnu::noinline]] std::string decimalString(const Value& v) { return v.decimalText(); }

}  // namespace

void Value::setText(std::string_view text, ValueKind kind, detail::BlockArena* arena) {
    // The value must be nil on entry, since nothing here releases an existing block. A decimal
    // that packs needs no block; any other text takes the inline or block path below.
    if (kind == ValueKind::Decimal && packDecimal(text)) {
        kind_ = kind;
        return;
    }
    if (text.size() <= kInlineText) {
        std::memcpy(payload_, text.data(), text.size());
        payload_[text.size()] = '\0';
        // The place byte is 14 minus the length: "hello" gives 9, and a 14-byte text gives 0,
        // which doubles as the zero byte after it.
        payload_[kInlineText] = static_cast<char>(kInlineText - text.size());
    } else {
        // One block: the head, then the text and its zero byte.
        const std::size_t bytes = sizeof(detail::TextBlock) + text.size() + 1;
        // The arena is tried first and may give nothing; malloc takes over then, and its failure
        // throws bad_alloc before any field of the value changes.
        void* block = arena ? arena->allocate(bytes) : nullptr;
        const bool inArena = block != nullptr;
        if (!inArena) block = std::malloc(bytes);
        if (!block) throw std::bad_alloc();
        auto* t = new (block) detail::TextBlock;
        // The block is recorded with the arena, so release() can hand it back there instead of to
        // free.
        if (inArena) arena->mark(t, block);
        t->size = text.size();
        std::memcpy(t->text(), text.data(), text.size());
        t->text()[text.size()] = '\0';
        put(static_cast<detail::SharedBlock*>(t));
        // kTextInBlock makes sharesBlock() true, so copies add owners from now on and the
        // destructor releases.
        payload_[kInlineText] = static_cast<char>(kTextInBlock);
    }
    kind_ = kind;
}

Value Value::stringTakingBlock(char* block, std::size_t size) {
    Value v;
    // A short text is copied inside the value, read from just past the head's room, before the
    // block is freed.
    if (size <= kInlineText) {
        v.setText(std::string_view(block + kTextBlockHead, size), ValueKind::String);
        std::free(block);
        return v;
    }
    // A writer's block has room to spare: give it back (in place, as a rule).
    if (void* exact = std::realloc(block, kTextBlockHead + size + 1)) block = static_cast<char*>(exact);
    auto* t = new (block) detail::TextBlock;  // over the head's room; the text after it stays
    t->size = size;
    // The writer's text already lies at block + 16, where text() looks, since TextBlock is 16
    // bytes; only the zero byte after it is written.
    t->text()[size] = '\0';
    v.put(static_cast<detail::SharedBlock*>(t));
    v.payload_[kInlineText] = static_cast<char>(kTextInBlock);
    v.kind_ = ValueKind::String;
    return v;
}

static_assert(alignof(detail::Boxed<Array>) <= 8 && alignof(detail::Boxed<Dictionary>) <= 8 &&
                  alignof(detail::TextBlock) <= 8,
              "blocks made in an arena need no more than its 8-byte alignment");

namespace {

// A collection's box with room for its elements after it: in the arena
// when one is given and the block fits a chunk, else allocated alone.
template <class Box>
Box* makeCollectionBlock(std::size_t bytes, detail::BlockArena* arena) {
    // When the arena gives nothing, the box comes from operator new and keeps arenaOffset 0, so
    // dropCollection deletes it.
    void* block = arena ? arena->allocate(bytes) : nullptr;
    if (!block) return new (::operator new(bytes)) Box();
    auto* box = new (block) Box();
    arena->mark(box, block);
    return box;
}

// Unsized: a collection's block may have room for its elements after the box.
template <class Box>
void dropCollection(Box* box) noexcept {
    // arenaOffset is read before the destructor runs, because the destructor ends the box's
    // lifetime.
    const std::uint32_t arenaOffset = box->arenaOffset;
    if (arenaOffset != 0) {
        // The elements' blocks are most often in the same chunks.
        detail::BlockArena::ReleaseBatch batch;
        box->~Box();
        detail::BlockArena::release(box, arenaOffset);
    } else {
        box->~Box();
        ::operator delete(box);
    }
}

}  // namespace

void Value::release() noexcept {
    detail::SharedBlock* b = block();
    // The only owner frees without an atomic write: no one else can reach
    // the block to take a share of it.
    if (b->owners.load(std::memory_order_acquire) != 1 && b->owners.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        kind_ = ValueKind::Nil;
        return;
    }
    // A block is freed the way its kind made it: texts with free or the arena, data and objects
    // with delete, collections through dropCollection.
    switch (kind_) {
        case ValueKind::String:
        case ValueKind::Decimal: {
            auto* t = static_cast<detail::TextBlock*>(b);
            const std::uint32_t arenaOffset = t->arenaOffset;
            t->~TextBlock();
            if (arenaOffset != 0) {
                detail::BlockArena::release(t, arenaOffset);
            } else {
                std::free(t);
            }
            break;
        }
        case ValueKind::Data: delete boxed<Data>(); break;
        // Unsized: a collection's block may have room for its elements after the box.
        case ValueKind::Array: dropCollection(boxed<Array>()); break;
        case ValueKind::Dictionary: dropCollection(boxed<Dictionary>()); break;
        case ValueKind::Object: delete boxed<ObjectPtr>(); break;
        default: break;
    }
    // Nil after release, so a later destructor or assignment finds no block to give up again.
    kind_ = ValueKind::Nil;
}

Value Value::array(std::initializer_list<Value> items) { return Value(Array(items)); }

template <class Collection, class Element>
Value Value::collectionInOneBlock(detail::CollectionRoom<Element> Collection::*room, Element* first, std::size_t n,
                                  detail::BlockArena* arena, ValueKind kind) {
    using Box = detail::Boxed<Collection>;
    static_assert(sizeof(Box) % alignof(Element) == 0, "the elements' room follows the box");
    // The box and the room for n elements are one allocation; the elements start right after the
    // box, at box + 1, which the assertion keeps aligned.
    auto* box = makeCollectionBlock<Box>(sizeof(Box) + n * sizeof(Element), arena);
    (box->value.*room).adopt(reinterpret_cast<Element*>(box + 1), first, n);
    Value v;
    v.put(static_cast<detail::SharedBlock*>(box));
    v.kind_ = kind;
    return v;
}

Value Value::arrayOfElements(Value* first, std::size_t n, detail::BlockArena* arena) {
    return collectionInOneBlock(&Array::room_, first, n, arena, ValueKind::Array);
}

Value Value::stringInArena(std::string_view text, detail::BlockArena& arena) {
    Value v;
    v.setText(text, ValueKind::String, &arena);
    return v;
}

Value Value::decimalInArena(std::string_view text, detail::BlockArena& arena) {
    Value v;
    v.setText(text, ValueKind::Decimal, &arena);
    return v;
}

// The caller must give keys that do not repeat; nothing here checks them.
Value Value::dictionaryOfUniqueEntries(std::pair<std::string, Value>* first, std::size_t n, detail::BlockArena* arena) {
    return collectionInOneBlock(&Dictionary::entries_, first, n, arena, ValueKind::Dictionary);
}

Value Value::dictionary(std::initializer_list<std::pair<std::string, Value>> items) {
    Dictionary d;
    // Built through set, so a repeated key keeps its first position with the later value, and a
    // nil value removes its key.
    for (auto& [k, v] : items) d.set(k, v);
    return Value(std::move(d));
}

bool Value::isNumber() const {
    switch (kind()) {
        case ValueKind::Bool:
        case ValueKind::Integer:
        case ValueKind::Unsigned:
        case ValueKind::Double:
        case ValueKind::Decimal: return true;
        default: return false;
    }
}

std::int64_t Value::longLongValue() const {
    switch (kind()) {
        case ValueKind::Bool: return get<bool>() ? 1 : 0;
        case ValueKind::Integer: return get<std::int64_t>();
        // An unsigned above INT64_MAX wraps: UINT64_MAX gives -1.
        case ValueKind::Unsigned: return static_cast<std::int64_t>(get<std::uint64_t>());
        case ValueKind::Double: {
            double d = get<double>();
            if (std::isnan(d)) return 0;
            // 2^63 and above saturate to INT64_MAX, NaN gives 0, and anything else truncates
            // toward zero, so -2.9 gives -2.
            if (d >= 9.2233720368547758e18) return INT64_MAX;
            if (d <= -9.2233720368547758e18) return INT64_MIN;
            return static_cast<std::int64_t>(d);
        }
        case ValueKind::Decimal: return decimalLongLong(*this);
        case ValueKind::String: return scanLongLong(text());
        default: return 0;
    }
}

int Value::intValue() const {
    if (kind() == ValueKind::String) {
        // The platform's intValue of text saturates at the 32-bit limits.
        auto v = scanLongLong(text());
        if (v > INT_MAX) return INT_MAX;
        if (v < INT_MIN) return INT_MIN;
        return static_cast<int>(v);
    }
    if (kind() == ValueKind::Double) {
        double d = get<double>();
        // NaN gives 0; out-of-range doubles clamp to the int limits and the rest truncate toward
        // zero, so 3e9 gives INT_MAX and -7.5 gives -7.
        if (std::isnan(d)) return 0;
        if (d >= 2147483647.0) return INT_MAX;
        if (d <= -2147483648.0) return INT_MIN;
        return static_cast<int>(d);
    }
    // A number's intValue truncates to 32 bits.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(longLongValue())));
}

std::uint64_t Value::unsignedLongLongValue() const {
    switch (kind()) {
        case ValueKind::Unsigned: return get<std::uint64_t>();
        case ValueKind::Double: {
            double d = get<double>();
            // Zero and negatives fail d > 0 and go through int64_t, so -1.0 wraps to UINT64_MAX;
            // 2^64 and above saturate to UINT64_MAX.
            if (!(d > 0)) return static_cast<std::uint64_t>(static_cast<std::int64_t>(d));
            if (d >= 1.8446744073709552e19) return UINT64_MAX;
            return static_cast<std::uint64_t>(d);
        }
        case ValueKind::String: return scanUnsignedLongLong(text());
        case ValueKind::Decimal: return decimalUnsignedLongLong(*this);
        // Bools and signed integers go through longLongValue and wrap: Integer -1 gives
        // UINT64_MAX.
        default: return static_cast<std::uint64_t>(longLongValue());
    }
}

double Value::doubleValue() const {
    switch (kind()) {
        case ValueKind::Bool: return get<bool>() ? 1.0 : 0.0;
        case ValueKind::Integer: return static_cast<double>(get<std::int64_t>());
        case ValueKind::Unsigned: return static_cast<double>(get<std::uint64_t>());
        case ValueKind::Double: return get<double>();
        case ValueKind::Decimal: return decimalDouble(*this);
        case ValueKind::String: return scanDouble(text());
        default: return 0.0;
    }
}

bool Value::boolValue() const {
    switch (kind()) {
        case ValueKind::Bool: return get<bool>();
        case ValueKind::Integer: return get<std::int64_t>() != 0;
        case ValueKind::Unsigned: return get<std::uint64_t>() != 0;
        case ValueKind::Double: return get<double>() != 0.0;
        // A decimal is true when its double is nonzero, so "0.000" is false, and so is "1e-400",
        // which underflows to 0.
        case ValueKind::Decimal: return decimalDouble(*this) != 0.0;
        // Text is true by scanBool's first-character rule, not by its number: "0.5" reads as
        // false.
        case ValueKind::String: return scanBool(text());
        default: return false;
    }
}

std::string Value::stringValue() const {
    switch (kind()) {
        case ValueKind::Bool: return get<bool>() ? "1" : "0";
        case ValueKind::Integer: return std::to_string(get<std::int64_t>());
        case ValueKind::Unsigned: return std::to_string(get<std::uint64_t>());
        case ValueKind::Double: return formatDouble(get<double>());
        case ValueKind::Decimal: return decimalString(*this);
        case ValueKind::String: return text();
        default: return std::string();
    }
}

const Data& Value::asData() const {
    // Other kinds get this static empty Data, which lives to program exit.
    static const Data empty;
    if (kind_ == ValueKind::Data) return boxed<Data>()->value;
    return empty;
}

Date Value::asDate() const {
    if (kind_ == ValueKind::Date) return get<Date>();
    return Date();
}

// Statics, so asArray and asDictionary can return a reference whatever the value's kind.
const Array& Value::emptyArray() {
    static const Array empty;
    return empty;
}

const Dictionary& Value::emptyDictionary() {
    static const Dictionary empty;
    return empty;
}

ObjectPtr Value::asObject() const {
    if (kind_ == ValueKind::Object) return boxed<ObjectPtr>()->value;
    return nullptr;
}

Array& Value::mutableArray() {
    // A value of another kind is replaced, dropping what it held. A shared array is copied into a
    // block of its own, adding owners to the elements' blocks without copying their contents;
    // afterwards this value is the only owner, so changes reach no other copy.
    if (kind_ != ValueKind::Array) {
        *this = Value(Array());
    } else if (block()->owners.load(std::memory_order_acquire) > 1) {
        *this = Value(Array(boxed<Array>()->value));
    }
    // Hold the reference only until the value is next copied: a copy shares the block again and
    // would see changes made through it.
    return boxed<Array>()->value;
}

Dictionary& Value::mutableDictionary() {
    // The same copy-on-write steps as mutableArray, for dictionaries; the copy carries the hash
    // index along.
    if (kind_ != ValueKind::Dictionary) {
        *this = Value(Dictionary());
    } else if (block()->owners.load(std::memory_order_acquire) > 1) {
        *this = Value(Dictionary(boxed<Dictionary>()->value));
    }
    return boxed<Dictionary>()->value;
}

const Value& Value::operator[](std::string_view key) const {
    // The reference points into the dictionary's block and stays valid while this value holds that
    // dictionary unchanged.
    if (kind_ == ValueKind::Dictionary) return boxed<Dictionary>()->value[key];
    return nilValue();
}

const Value& Value::operator[](std::size_t index) const {
    if (kind_ == ValueKind::Array && index < boxed<Array>()->value.size()) return boxed<Array>()->value[index];
    return nilValue();
}

const Value& Value::operator[](int index) const {
    // A negative index gives nil instead of wrapping to a huge size_t.
    if (index < 0) return nilValue();
    return (*this)[static_cast<std::size_t>(index)];
}

std::size_t Value::count() const {
    switch (kind()) {
        case ValueKind::Array: return asArray().size();
        case ValueKind::Dictionary: return asDictionary().size();
        case ValueKind::Data: return asData().length();
        default: return 0;
    }
}

bool Value::isEqual(const Value& other) const {
    if (isNumber() && other.isNumber()) {
        // Integers compare exactly; anything with a fraction compares as double.
        auto exactInt = [](const Value& v) {
            return v.kind() == ValueKind::Bool || v.kind() == ValueKind::Integer || v.kind() == ValueKind::Unsigned;
        };
        if (exactInt(*this) && exactInt(other)) {
            // A negative signed integer never equals a non-negative one, which keeps Integer -1
            // from matching Unsigned UINT64_MAX, since both wrap to the same bits. Two negatives
            // compare as signed, the rest as unsigned, so true equals 1.
            bool aNeg = kind() == ValueKind::Integer && get<std::int64_t>() < 0;
            bool bNeg = other.kind() == ValueKind::Integer && other.get<std::int64_t>() < 0;
            if (aNeg != bNeg) return false;
            if (aNeg) return longLongValue() == other.longLongValue();
            return unsignedLongLongValue() == other.unsignedLongLongValue();
        }
        // Two decimals are equal when their texts or their doubles match, so "1.50" equals "1.5";
        // any other mix, such as Integer 1 and Double 1.0, compares as double.
        if (isDecimal() && other.isDecimal()) return decimalText() == other.decimalText() || doubleValue() == other.doubleValue();
        return doubleValue() == other.doubleValue();
    }
    // Past here a number never equals a non-number: the string "1" does not equal 1.
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case ValueKind::Nil:
        case ValueKind::Null: return true;
        case ValueKind::String: return asString() == other.asString();
        case ValueKind::Data: return asData() == other.asData();
        case ValueKind::Date: return asDate() == other.asDate();
        case ValueKind::Array: {
            const auto& a = asArray();
            const auto& b = other.asArray();
            // Two values sharing one block are equal without walking it.
            if (&a == &b) return true;
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!a[i].isEqual(b[i])) return false;
            return true;
        }
        // Dictionaries compare by key, ignoring insertion order.
        case ValueKind::Dictionary: return asDictionary() == other.asDictionary();
        case ValueKind::Object: {
            auto a = asObject();
            auto b = other.asObject();
            // The same pointer, or two non-null objects whose isEqual agrees.
            return a == b || (a && b && a->isEqual(*b));
        }
        default: return false;
    }
}

std::string Value::description() const {
    std::string out;
    describe(out, 0);
    return out;
}

void Value::describe(std::string& out, int indent) const {
    // Each nesting level indents four spaces; indent is the depth of the value being written.
    auto pad = [&](int n) { out.append(static_cast<std::size_t>(n) * 4, ' '); };
    switch (kind()) {
        case ValueKind::Nil: out += "(null)"; break;
        case ValueKind::Null: out += "<null>"; break;
        case ValueKind::String:
            // Top-level strings describe as themselves; inside collections
            // they are quoted when they hold anything but plain characters.
            if (indent > 0 && !plainInDescription(asString())) {
                out += quoted(asString());
            } else {
                out += asString();
            }
            break;
        case ValueKind::Data: out += asData().description(); break;
        case ValueKind::Date: out += dateDescription(asDate()); break;
        case ValueKind::Array: {
            const auto& a = asArray();
            out += "(";
            if (a.empty()) {
                out += ")";
                break;
            }
            // One element a line, commas between them, and the closing parenthesis at the parent's
            // indent: a top-level array of 1 and "a b" prints as "(", "    1,", "    \"a b\"" and
            // ")" on four lines.
            out += "\n";
            for (std::size_t i = 0; i < a.size(); ++i) {
                pad(indent + 1);
                a[i].describe(out, indent + 1);
                if (i + 1 < a.size()) out += ",";
                out += "\n";
            }
            pad(indent);
            out += ")";
            break;
        }
        case ValueKind::Dictionary: {
            const auto& d = asDictionary();
            out += "{";
            if (d.empty()) {
                out += "}";
                break;
            }
            out += "\n";
            for (const auto& [k, v] : d) {
                pad(indent + 1);
                // Keys follow the quoting rule of nested strings, and every entry, the last
                // included, ends in a semicolon.
                out += plainInDescription(k) ? k : quoted(k);
                out += " = ";
                v.describe(out, indent + 1);
                out += ";\n";
            }
            pad(indent);
            out += "}";
            break;
        }
        case ValueKind::Object: {
            auto o = asObject();
            // A null object pointer prints as nil does.
            out += o ? o->description() : "(null)";
            break;
        }
        default:
            // Numbers: the same text as stringValue.
            out += stringValue();
            break;
    }
}

// ------------------------------------------------------------------- Array

Value& Array::at(size_type i) {
    // Unlike operator[], at checks the index and throws std::out_of_range.
    if (i >= size()) throw std::out_of_range("array index out of range");
    return data()[i];
}

const Value& Array::at(size_type i) const {
    if (i >= size()) throw std::out_of_range("array index out of range");
    return data()[i];
}

bool Array::operator==(const Array& o) const {
    if (size() != o.size()) return false;
    // Elements pair up in order and compare by isEqual, so 1 and 1.0 match.
    for (std::size_t i = 0; i < size(); ++i)
        if (!data()[i].isEqual(o.data()[i])) return false;
    return true;
}

bool Array::containsObject(const Value& v) const { return indexOfObject(v) != npos; }

std::size_t Array::indexOfObject(const Value& v) const {
    // A linear search from the front, so the first equal element wins.
    for (std::size_t i = 0; i < size(); ++i)
        if ((*this)[i].isEqual(v)) return i;
    return npos;
}

// -------------------------------------------------------------- Dictionary

using Entry = Dictionary::Entry;

Dictionary::Dictionary(std::initializer_list<Entry> items) {
    // Built through set: a repeated key updates in place and a nil value removes its key.
    for (const auto& [k, v] : items) set(k, v);
}

void Dictionary::reserve(std::size_t n) { entries_.reserve(n); }

void Dictionary::clear() {
    entries_.clear();
    // Positions are gone, so the index goes too.
    dropIndex();
}

Dictionary::Dictionary(const Dictionary& o) : entries_(o.entries_) {
    // The index holds positions, not keys, so it stays valid for entries copied in the same order;
    // index[0] is the slot count, hence slots + 1 words.
    if (const std::uint32_t* index = o.index_.load(std::memory_order_acquire)) {
        const std::size_t n = index[0] + 1;
        auto* copy = new std::uint32_t[n];
        std::copy(index, index + n, copy);
        index_.store(copy, std::memory_order_relaxed);
    }
}

// The index pointer is taken, leaving the source none to delete.
Dictionary::Dictionary(Dictionary&& o) noexcept
    : entries_(std::move(o.entries_)), index_(o.index_.exchange(nullptr, std::memory_order_relaxed)) {}

Dictionary::~Dictionary() { delete[] index_.load(std::memory_order_relaxed); }

void Dictionary::dropIndex() noexcept { delete[] index_.exchange(nullptr, std::memory_order_relaxed); }

Dictionary& Dictionary::operator=(Dictionary&& o) noexcept {
    if (this != &o) {
        Dictionary taken(std::move(o));  // o may live inside an entry of this one
        // Destroying this and building in place reuses the move constructor for both members.
        this->~Dictionary();
        new (this) Dictionary(std::move(taken));
    }
    return *this;
}

Dictionary& Dictionary::operator=(const Dictionary& o) {
    if (this != &o) {
        // Copied first, then moved in, so assigning from a dictionary held inside one of this
        // one's entries still works.
        Dictionary copy(o);
        *this = std::move(copy);
    }
    return *this;
}

const Value& Dictionary::operator[](std::string_view key) const {
    if (auto p = find(key)) return *p;
    return nilValue();
}

namespace {
// The same hash for lookup and insertion, so both start probing at the same slot.
std::size_t keyHash(std::string_view key) { return std::hash<std::string_view>()(key); }
}  // namespace

const Value* Dictionary::find(std::string_view key) const {
    // Past 12 entries the index is searched: slots are probed forward from the key's hash,
    // wrapping at the mask. With 32 slots the mask is 31, so a probe from slot 31 wraps to slot 0.
    if (entries_.size() > kIndexThreshold) {
        const std::uint32_t* index = this->index();
        const std::size_t mask = index[0] - 1;
        // The loop ends because the index is never more than half full, so probing reaches a free
        // slot.
        for (std::size_t slot = keyHash(key) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t position = index[1 + slot];
            // Stored positions are one more than the entry's index, since 0 marks a free slot.
            if (position == 0) return nullptr;
            const Entry& e = entries_.data()[position - 1];
            if (e.first == key) return &e.second;
        }
    }
    // Small dictionaries scan in insertion order.
    for (const Entry& e : *this)
        if (e.first == key) return &e.second;
    return nullptr;
}

Value* Dictionary::find(std::string_view key) {
    // Shares the const search and hands back a mutable pointer into this dictionary's own entries.
    return const_cast<Value*>(static_cast<const Dictionary*>(this)->find(key));
}

const std::uint32_t* Dictionary::index() const {
    if (const std::uint32_t* index = index_.load(std::memory_order_acquire)) return index;
    // At most half the slots in use, so that probes stay short.
    const std::size_t size = entries_.size();
    // Slots start at 32 and double until there are at least twice as many as entries: 20 entries
    // need 40, so 64 slots.
    std::size_t slots = 32;
    while (slots < size * 2) slots <<= 1;
    auto* made = new std::uint32_t[slots + 1]();  // zeroed: every slot free
    made[0] = static_cast<std::uint32_t>(slots);
    for (std::size_t i = 0; i < size; ++i) indexEntry(made, i);
    std::uint32_t* none = nullptr;
    // Publishes the table only if none exists; a thread that loses deletes its own table and
    // returns the winner's, which compare_exchange_strong has loaded into none.
    if (index_.compare_exchange_strong(none, made, std::memory_order_acq_rel, std::memory_order_acquire)) return made;
    delete[] made;  // another search made it first
    return none;
}

void Dictionary::indexEntry(std::uint32_t* index, std::size_t position) const {
    const std::size_t mask = index[0] - 1;
    // Linear probing from the key's hash to the first free slot; the half-full rule guarantees
    // there is one.
    std::size_t slot = keyHash(entries_.data()[position].first) & mask;
    while (index[1 + slot] != 0) slot = (slot + 1) & mask;
    index[1 + slot] = static_cast<std::uint32_t>(position + 1);
}

void Dictionary::set(std::string key, Value value) {
    // Nil values are never stored: setting one removes the key.
    if (value.isNil()) {
        remove(key);
        return;
    }
    // An existing key keeps its place, so the index needs no change.
    if (auto p = find(key)) {
        *p = std::move(value);
        return;
    }
    appendNew(std::move(key), std::move(value));
}

void Dictionary::appendNew(std::string key, Value value) {
    // Appending leaves earlier positions where they were, so the index can take the new entry
    // instead of being rebuilt.
    entries_.emplaceBack(std::move(key), std::move(value));
    // Changing is for the only owner: no search can be under way.
    if (std::uint32_t* index = index_.load(std::memory_order_relaxed)) {
        const std::size_t size = entries_.size();
        // The table stays at most half full: with 32 slots the 17th entry makes 34 > 32 and drops
        // it, and the next search builds 64 slots.
        if (size * 2 > index[0])
            dropIndex();  // too full: the next search makes a larger one
        else
            indexEntry(index, size - 1);
    }
}

bool Dictionary::remove(std::string_view key) {
    // A linear search, since erasing shifts every later entry and the index is discarded in any
    // case.
    const Entry* it = std::find_if(begin(), end(), [&](const Entry& e) { return e.first == key; });
    if (it == end()) return false;
    const std::size_t position = static_cast<std::size_t>(it - begin());
    entries_.erase(position, position + 1);
    dropIndex();  // positions have moved
    return true;
}

void Dictionary::addEntries(const Dictionary& other) {
    // Each entry goes through set, so a nil value in other removes the key here.
    for (const auto& [k, v] : other) set(k, v);
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (const Entry& e : *this) out.push_back(e.first);
    return out;
}

std::vector<Value> Dictionary::values() const {
    std::vector<Value> out;
    out.reserve(size());
    for (const Entry& e : *this) out.push_back(e.second);
    return out;
}

std::vector<std::string> Dictionary::sortedKeys() const {
    auto k = keys();
    std::sort(k.begin(), k.end());
    return k;
}

bool Dictionary::operator==(const Dictionary& o) const {
    // Equal when sizes match and each key here finds an equal value in o; order does not matter,
    // and with keys that do not repeat, equal sizes make the check two-sided.
    if (size() != o.size()) return false;
    for (const auto& [k, v] : *this) {
        auto p = o.find(k);
        if (!p || !v.isEqual(*p)) return false;
    }
    return true;
}

}  // namespace ns
