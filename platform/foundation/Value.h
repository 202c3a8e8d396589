// ns::Value: the one dynamic value of Keelbox.
//
// It carries parameter dictionaries, JSON, property lists, user defaults,
// notification objects and user info: nil (absent), null, bool, signed and
// unsigned integers, doubles, exact decimals (kept as their text), strings,
// bytes, dates, arrays, insertion-ordered dictionaries and object pointers.
//
// Arrays and dictionaries are shared copy-on-write: copying a Value is cheap,
// and mutating one copy never changes another. Long texts and data are
// shared too (they never change), so no copy of a value copies its contents;
// texts are read as StringRef views.
//
// The conversions mirror the platform's: intValue of "12abc" is 12, of "abc"
// is 0, of an absent value is 0; boolValue of "YES", "true" or "1" is true.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/BlockArena.h"
#include "platform/foundation/CollectionRoom.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"

namespace ns {

class Value;
class Array;
class Dictionary;

enum class ValueKind : std::uint8_t {
    Nil,         // absent: a missing key, an empty result
    Null,        // the platform's null object (JSON null)
    Bool,
    Integer,     // signed 64-bit
    Unsigned,    // unsigned 64-bit
    Double,
    Decimal,     // an exact decimal number, kept as its text
    String,
    Data,
    Date,
    Array,
    Dictionary,
    Object,
};

// A read-only view of a value's text: a string's or a decimal's. Like the
// reference it stands for, it stays valid while the value it came from
// lives unchanged. It is always followed by a zero byte (c_str), and reads
// as a std::string wherever one is wanted.
class StringRef : public std::string_view {
public:
    constexpr StringRef() noexcept : std::string_view("", 0) {}
    constexpr StringRef(const char* text) noexcept : std::string_view(text) {}
    // text[length] must be a zero byte.
    constexpr StringRef(const char* text, std::size_t length) noexcept : std::string_view(text, length) {}
    operator std::string() const { return std::string(data(), size()); }
    std::string str() const { return std::string(data(), size()); }
    const char* c_str() const noexcept { return data(); }
};

// A decimal's text. A decimal of up to 28 number characters keeps its text
// packed inside the value (four bits a character), so its text is unpacked
// into this object and lives as long as it; a longer decimal's text is a
// view of the value's block, which lives as long as the value, as a
// StringRef's does. Copies carry their own characters.
class DecimalText : public StringRef {
public:
    static constexpr std::size_t kPackedLength = 28;

    DecimalText() noexcept = default;
    DecimalText(const DecimalText& o) noexcept : StringRef(o) { takeCharacters(o); }
    DecimalText& operator=(const DecimalText& o) noexcept {
        StringRef::operator=(o);
        takeCharacters(o);
        return *this;
    }

private:
    friend class Value;
    explicit DecimalText(StringRef text) noexcept : StringRef(text) {}
    void takeCharacters(const DecimalText& o) noexcept {
        if (o.data() != o.chars_) return;
        std::memcpy(chars_, o.chars_, sizeof chars_);
        StringRef::operator=(StringRef(chars_, o.size()));
    }
    char chars_[kPackedLength + 1] = {};
};

std::string operator+(const std::string& a, StringRef b);
std::string operator+(std::string&& a, StringRef b);
std::string operator+(StringRef a, const std::string& b);
std::string operator+(const char* a, StringRef b);
std::string operator+(StringRef a, const char* b);
std::string operator+(StringRef a, StringRef b);
std::string operator+(char a, StringRef b);
std::string operator+(StringRef a, char b);

namespace detail {

// The head of every block a value shares: texts, data, collections and
// object references. A block starts with one owner; copies of a value add
// owners, and the last owner to go frees the block.
struct SharedBlock {
    mutable std::atomic<std::uint32_t> owners{1};
    // Where the block lies in a BlockArena's chunk; 0 for a block allocated alone.
    std::uint32_t arenaOffset = 0;
};

// A text too long to stand inside a value, followed by its zero byte; a
// block from std::malloc.
struct TextBlock : SharedBlock {
    std::size_t size = 0;
    char* text() { return reinterpret_cast<char*>(this + 1); }
    const char* text() const { return reinterpret_cast<const char*>(this + 1); }
};

template <class T>
struct Boxed : SharedBlock {
    template <class... A>
    explicit Boxed(A&&... a) : value(std::forward<A>(a)...) {}
    T value;
};

}  // namespace detail

class Value {
public:
    Value() noexcept {}  // nil
    Value(std::nullptr_t) noexcept {}  // nil
    Value(bool b) noexcept : kind_(ValueKind::Bool) { put(b); }
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>, int> = 0>
    Value(T i) noexcept : kind_(ValueKind::Integer) { put(static_cast<std::int64_t>(i)); }
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>, int> = 0>
    Value(T u) noexcept : kind_(ValueKind::Unsigned) { put(static_cast<std::uint64_t>(u)); }
    Value(double d) noexcept : kind_(ValueKind::Double) { put(d); }
    Value(float f) noexcept : kind_(ValueKind::Double) { put(static_cast<double>(f)); }
    Value(const char* s);  // nullptr gives nil
    Value(std::string_view s) { setText(s, ValueKind::String); }
    Value(const std::string& s) { setText(s, ValueKind::String); }
    Value(Data d);
    Value(Date d) noexcept : kind_(ValueKind::Date) { put(d); }
    Value(Array a);
    Value(Dictionary d);
    template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
    Value(std::shared_ptr<T> o) {
        if (o) setObject(std::static_pointer_cast<Object>(std::move(o)));
    }

    Value(const Value& o) noexcept {
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&o), sizeof(Value));
        if (sharesBlock()) block()->owners.fetch_add(1, std::memory_order_relaxed);
    }
    Value(Value&& o) noexcept {
        // Every kind moves as its bytes; the source is left nil.
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&o), sizeof(Value));
        o.kind_ = ValueKind::Nil;
    }
    Value& operator=(const Value& o) noexcept {
        if (this != &o) {
            Value copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this != &o) {
            // Taken first: o may live inside the value this one drops.
            Value taken(std::move(o));
            if (sharesBlock()) release();
            std::memcpy(static_cast<void*>(this), static_cast<const void*>(&taken), sizeof(Value));
            taken.kind_ = ValueKind::Nil;
        }
        return *this;
    }
    ~Value() {
        if (sharesBlock()) release();
    }

    static Value null() {
        Value v;
        v.kind_ = ValueKind::Null;
        return v;
    }
    // A string whose text a writer made in place: block comes from
    // std::malloc and holds kTextBlockHead bytes of room for the value's own
    // use, then the text's size bytes and room for one more. The value takes
    // the block (and may shrink or free it).
    static constexpr std::size_t kTextBlockHead = 16;
    static Value stringTakingBlock(char* block, std::size_t size);
    static Value decimal(std::string_view text) {
        Value v;
        v.setText(text, ValueKind::Decimal);
        return v;
    }
    static Value array(std::initializer_list<Value> items);
    // For decoders: an array of the n values moved out of [first, first + n),
    // made in one block with its elements, in the arena when one is given.
    static Value arrayOfElements(Value* first, std::size_t n, detail::BlockArena* arena = nullptr);
    // A dictionary of n entries whose keys do not repeat, moved out of
    // [first, first + n), made in one block with its entries, likewise.
    static Value dictionaryOfUniqueEntries(std::pair<std::string, Value>* first, std::size_t n,
                                           detail::BlockArena* arena = nullptr);
    // A string or decimal whose block, if it needs one, is made in the arena.
    static Value stringInArena(std::string_view text, detail::BlockArena& arena);
    static Value decimalInArena(std::string_view text, detail::BlockArena& arena);
    static Value dictionary(std::initializer_list<std::pair<std::string, Value>> items);

    ValueKind kind() const { return kind_; }
    bool isNil() const { return kind() == ValueKind::Nil; }
    bool isNull() const { return kind() == ValueKind::Null; }
    // Nil or null: "nothing there" in the loose sense many callers want.
    bool isNilOrNull() const { return isNil() || isNull(); }
    bool isBool() const { return kind() == ValueKind::Bool; }
    // Any number: bool, integer, unsigned, double or decimal (the platform's NSNumber).
    bool isNumber() const;
    bool isInteger() const { return kind() == ValueKind::Integer || kind() == ValueKind::Unsigned; }
    bool isDouble() const { return kind() == ValueKind::Double; }
    bool isDecimal() const { return kind() == ValueKind::Decimal; }
    bool isString() const { return kind() == ValueKind::String; }
    bool isData() const { return kind() == ValueKind::Data; }
    bool isDate() const { return kind() == ValueKind::Date; }
    bool isArray() const { return kind() == ValueKind::Array; }
    bool isDictionary() const { return kind() == ValueKind::Dictionary; }
    bool isObject() const { return kind() == ValueKind::Object; }
    explicit operator bool() const { return !isNil(); }

    // --- Conversions as the platform makes them -------------------------
    // Numbers convert; strings are scanned from the start (leading white
    // space, sign, digits); anything else gives 0 / false.
    int intValue() const;
    std::int64_t longLongValue() const;
    std::int64_t integerValue() const { return longLongValue(); }
    std::uint64_t unsignedLongLongValue() const;
    unsigned unsignedIntValue() const { return static_cast<unsigned>(unsignedLongLongValue()); }
    float floatValue() const { return static_cast<float>(doubleValue()); }
    double doubleValue() const;
    bool boolValue() const;
    // A number's text ("12", "1.5", "1" for YES); a string itself; "" otherwise.
    std::string stringValue() const;

    // --- Typed access (an empty value when the kind differs) ------------
    StringRef asString() const noexcept { return kind_ == ValueKind::String ? text() : StringRef(); }
    const Data& asData() const;
    Date asDate() const;
    // Inline, below: a writer walking a large tree asks for every collection.
    const Array& asArray() const;
    const Dictionary& asDictionary() const;
    DecimalText decimalText() const noexcept;  // "" unless a decimal
    ObjectPtr asObject() const;
    template <class T>
    std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(asObject()); }

    // Mutable access: turns the value into an empty array / dictionary first
    // when it is not one; unshares a shared one (copy-on-write).
    Array& mutableArray();
    Dictionary& mutableDictionary();

    // Dictionary lookup: nil when absent or when this is not a dictionary.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // Array element: nil when out of range or not an array.
    const Value& operator[](std::size_t index) const;
    const Value& operator[](int index) const;
    // Element count of an array or dictionary, bytes of data, else 0.
    std::size_t count() const;

    // The platform's equality: numbers compare by value across kinds
    // (YES equals 1), strings exactly, collections deeply, objects by isEqual.
    bool isEqual(const Value& other) const;
    bool operator==(const Value& other) const { return isEqual(other); }
    bool operator!=(const Value& other) const { return !isEqual(other); }

    // The platform's description: what "%@" prints.
    std::string description() const;

private:
    // A value is 16 bytes: 15 of payload and its kind. Numbers, bools and
    // dates are the payload's first 8 bytes; a text of up to 14 bytes stands
    // in the payload itself, followed by its zero byte; everything else is a
    // pointer to a shared block. The payload's last byte tells a text's
    // place: 14 minus its length when it stands inside (so a 14-byte text
    // ends on a zero byte), kTextInBlock when it is in a block. A decimal
    // text longer than 14 bytes but made only of number characters stands
    // inside too, packed four bits a character into the first 14 bytes; the
    // last byte is then kPackedDecimal plus its length. (Documents of many
    // fractions would otherwise make a block for nearly every number.)
    static constexpr std::size_t kInlineText = 14;
    static constexpr unsigned char kTextInBlock = 0xFF;
    static constexpr unsigned char kPackedDecimal = 0x80;
    static_assert(DecimalText::kPackedLength == 2 * kInlineText, "two packed characters a byte");

    template <class T>
    T get() const noexcept {
        static_assert(sizeof(T) <= 8 && std::is_trivially_copyable_v<T>);
        T t;
        std::memcpy(static_cast<void*>(&t), payload_, sizeof(T));
        return t;
    }
    template <class T>
    void put(T t) noexcept {
        static_assert(sizeof(T) <= 8 && std::is_trivially_copyable_v<T>);
        std::memcpy(payload_, static_cast<const void*>(&t), sizeof(T));
    }
    // Whether the payload points to a shared block this value owns a share of.
    bool sharesBlock() const noexcept {
        switch (kind_) {
            case ValueKind::String:
            case ValueKind::Decimal: return static_cast<unsigned char>(payload_[kInlineText]) == kTextInBlock;
            case ValueKind::Data:
            case ValueKind::Array:
            case ValueKind::Dictionary:
            case ValueKind::Object: return true;
            default: return false;
        }
    }
    detail::SharedBlock* block() const noexcept { return get<detail::SharedBlock*>(); }
    // What asArray and asDictionary give for a value of another kind.
    static const Array& emptyArray();
    static const Dictionary& emptyDictionary();
    template <class T>
    detail::Boxed<T>* boxed() const noexcept { return static_cast<detail::Boxed<T>*>(block()); }
    // A string's text, or a decimal's that is not packed.
    StringRef text() const noexcept {
        if (static_cast<unsigned char>(payload_[kInlineText]) == kTextInBlock) {
            const auto* t = static_cast<const detail::TextBlock*>(block());
            return StringRef(t->text(), t->size);
        }
        return StringRef(payload_, kInlineText - static_cast<unsigned char>(payload_[kInlineText]));
    }
    // Makes this nil value a string or decimal holding the text; a block it
    // needs comes from the arena when one is given.
    void setText(std::string_view text, ValueKind kind, detail::BlockArena* arena = nullptr);
    // Packs a decimal's text into the payload; false (payload untouched)
    // when it is not 15 to 28 number characters.
    bool packDecimal(std::string_view text) noexcept;
    void setObject(ObjectPtr object);
    // Gives up this value's share of its block (the last share frees it).
    void release() noexcept;
    // A collection value made in one block with the n elements moved out of
    // [first, first + n) into its room (the decoders' arrays and dictionaries).
    template <class Collection, class Element>
    static Value collectionInOneBlock(detail::CollectionRoom<Element> Collection::*room, Element* first, std::size_t n,
                                      detail::BlockArena* arena, ValueKind kind);
    void describe(std::string& out, int indent) const;

    alignas(8) char payload_[15] = {};
    ValueKind kind_ = ValueKind::Nil;
};

static_assert(sizeof(Value) == 16, "a value is two words");
static_assert(sizeof(detail::TextBlock) == Value::kTextBlockHead, "a writer leaves room for a text block's head");

// An array of values, with the part of std::vector's interface that
// callers use. Its iterators are pointers.
class Array {
public:
    using value_type = Value;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = Value&;
    using const_reference = const Value&;
    using pointer = Value*;
    using const_pointer = const Value*;
    using iterator = Value*;
    using const_iterator = const Value*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    Array() = default;
    Array(std::initializer_list<Value> items) : Array(items.begin(), items.end()) {}
    template <class It, std::enable_if_t<!std::is_integral_v<It>, int> = 0>
    Array(It first, It last) {
        if constexpr (std::is_base_of_v<std::forward_iterator_tag, typename std::iterator_traits<It>::iterator_category>)
            reserve(static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) room_.emplaceBack(*first);
    }
    Array(const std::vector<Value>& v) : Array(v.begin(), v.end()) {}
    Array(std::vector<Value>&& v) : Array(std::make_move_iterator(v.begin()), std::make_move_iterator(v.end())) {}
    explicit Array(size_type n) { room_.resize(n); }

    size_type size() const noexcept { return room_.size(); }
    size_type count() const noexcept { return room_.size(); }
    bool empty() const noexcept { return room_.size() == 0; }
    size_type capacity() const noexcept { return room_.capacity(); }
    void reserve(size_type n) { room_.reserve(n); }
    void clear() noexcept { room_.clear(); }
    void resize(size_type n) { room_.resize(n); }

    Value* data() noexcept { return room_.data(); }
    const Value* data() const noexcept { return room_.data(); }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + size(); }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + size(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    Value& operator[](size_type i) noexcept { return data()[i]; }
    const Value& operator[](size_type i) const noexcept { return data()[i]; }
    Value& at(size_type i);
    const Value& at(size_type i) const;
    Value& front() noexcept { return data()[0]; }
    const Value& front() const noexcept { return data()[0]; }
    Value& back() noexcept { return data()[size() - 1]; }
    const Value& back() const noexcept { return data()[size() - 1]; }

    void push_back(const Value& v) { room_.emplaceBack(v); }
    void push_back(Value&& v) { room_.emplaceBack(std::move(v)); }
    template <class... A>
    Value& emplace_back(A&&... a) { return room_.emplaceBack(std::forward<A>(a)...); }
    void pop_back() noexcept { room_.popBack(); }
    iterator insert(const_iterator position, Value v) { return room_.emplaceAt(offset(position), std::move(v)); }
    template <class It, std::enable_if_t<!std::is_integral_v<It>, int> = 0>
    iterator insert(const_iterator position, It first, It last) {
        std::size_t at = offset(position);
        const std::size_t start = at;
        for (; first != last; ++first) room_.emplaceAt(at++, *first);
        return data() + start;
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        const std::size_t at = offset(first);
        room_.erase(at, offset(last));
        return data() + at;
    }

    // Element-wise by the values' equality.
    bool operator==(const Array& o) const;
    bool operator!=(const Array& o) const { return !(*this == o); }

    bool containsObject(const Value& v) const;
    // Index of the first equal element, or npos.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t indexOfObject(const Value& v) const;

private:
    friend class Value;
    std::size_t offset(const_iterator position) const noexcept { return static_cast<std::size_t>(position - begin()); }
    detail::CollectionRoom<Value> room_;
};

// A dictionary with string keys that keeps its keys in insertion order.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;
    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> items);
    Dictionary(const Dictionary& o);
    Dictionary(Dictionary&& o) noexcept;
    Dictionary& operator=(const Dictionary& o);
    Dictionary& operator=(Dictionary&& o) noexcept;
    ~Dictionary();

    std::size_t size() const { return entries_.size(); }
    std::size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.size() == 0; }

    // Nil when absent.
    const Value& operator[](std::string_view key) const;
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Sets a key: replaces in place (keeping its position) or appends.
    // Setting nil removes the key, as the platform's setValue:forKey: does.
    void set(std::string key, Value value);
    bool remove(std::string_view key);
    void clear();
    // Room for n entries, for builders that know the count in advance.
    void reserve(std::size_t n);
    // Adds every entry of another dictionary (later wins).
    void addEntries(const Dictionary& other);

    std::vector<std::string> keys() const;
    std::vector<Value> values() const;
    // Keys in byte order of their text.
    std::vector<std::string> sortedKeys() const;

    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + entries_.size(); }
    std::span<const Entry> entries() const { return {entries_.data(), entries_.size()}; }

    bool operator==(const Dictionary& o) const;
    bool operator!=(const Dictionary& o) const { return !(*this == o); }

private:
    friend class Value;
    // Past this many keys a hash index speeds up lookups; below it a scan is faster.
    static constexpr std::size_t kIndexThreshold = 12;
    // Appends a key that is not present yet (set() has searched).
    void appendNew(std::string key, Value value);
    // The index, made now if there is none (by whichever search comes first,
    // on any thread: readers of a shared dictionary may race to make it).
    const std::uint32_t* index() const;
    // Drops the index, to be made again by the next search.
    void dropIndex() noexcept;
    void indexEntry(std::uint32_t* index, std::size_t position) const;
    // The entries in insertion order: a block of their own, or room at the
    // end of the block of the value that holds this dictionary, made in one
    // piece with it by a decoder.
    detail::CollectionRoom<Entry> entries_;
    // The index: an open-addressed table of entry positions plus one (0 is a
    // free slot), hashed by key text; its slot count (a power of two) is in
    // element 0. One block that copies no key, for dictionaries past the
    // threshold, made by their first search: a decoded dictionary that is
    // only read in order (as records read replies) never needs one.
    mutable std::atomic<std::uint32_t*> index_{nullptr};
};

inline const Array& Value::asArray() const {
    if (kind_ == ValueKind::Array) return boxed<Array>()->value;
    return emptyArray();
}

inline const Dictionary& Value::asDictionary() const {
    if (kind_ == ValueKind::Dictionary) return boxed<Dictionary>()->value;
    return emptyDictionary();
}

// The platform's NSString scanning rules, exposed for text conversions.
std::int64_t scanLongLong(std::string_view text);
double scanDouble(std::string_view text);
bool scanBool(std::string_view text);
// The shortest text that reads back as the same double ("1.5", "0.1", "3").
std::string formatDouble(double d);

}  // namespace ns
