/*
 * Turns a tree of Values into a binary archive in which each value is a one-byte tag from the
 * archive format followed by its payload, with integers, lengths and counts stored least
 * significant byte first. archivedDataWithRootObject walks the tree through writeItem, then puts
 * the format's magic bytes and the 64-bit payload length in front; archiveRootObject writes that
 * result to a file. An object is archived by calling its encodeWithCoder on this archiver. Its
 * encode calls land through put in a frame pushed for that object, and writeObject then emits the
 * class name and that frame's keyed items. A failure inside encodeWithCoder sets failed_, and the
 * whole archive is refused.
 */
#include "platform/foundation/KeyedArchiver.h"

#include <cstring>

#include "platform/foundation/FileData.h"
#include "platform/foundation/KeyedArchiveFormat.h"
#include "platform/foundation/Log.h"

namespace ns {

namespace {

// Least significant byte first, so 0x01020304 becomes the bytes 04 03 02 01.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The double's bit pattern is copied whole, so negative zero and NaN bits are kept as they are;
// memcpy reads the bits without breaking aliasing rules.
void putDouble(std::string& out, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    putU64(out, bits);
}
// The length prefix is 32 bits, so a longer buffer is refused with nothing appended instead of
// being written with a truncated length.
bool putBytes(std::string& out, const void* bytes, std::size_t length) {
    if (length > UINT32_MAX) return false;
    putU32(out, static_cast<std::uint32_t>(length));
    out.append(static_cast<const char*>(bytes), length);
    return true;
}
bool putString(std::string& out, std::string_view s) { return putBytes(out, s.data(), s.size()); }

}  // namespace

std::optional<Data> KeyedArchiver::archivedDataWithRootObject(const Value& root) {
    KeyedArchiver archiver;
    std::string payload;
    // Either a false return or the failed_ flag set by an encode call inside encodeWithCoder ends
    // with no data at all.
    if (!archiver.writeItem(payload, root, 1) || archiver.failed_) return std::nullopt;
    // The layout is the magic bytes, then the payload length as 64 bits, then the payload.
    std::string out(archive::kMagic, sizeof archive::kMagic);
    putU64(out, payload.size());
    out += payload;
    return Data::fromString(out);
}

bool KeyedArchiver::archiveRootObject(const Value& root, const std::string& path) {
    auto data = archivedDataWithRootObject(root);
    // The file is written only when archiving succeeded; the third argument is the atomic-write
    // flag.
    return data && writeDataToFile(*data, path, true);
}

// The root is depth 1. Refusing past kMaxDepth stops a value that contains itself from recursing
// without end.
bool KeyedArchiver::writeItem(std::string& out, const Value& value, int depth) {
    if (depth > archive::kMaxDepth) {
        logWarning("Keyed archive refused: the value tree nests too deep (does an object contain itself?)");
        return false;
    }
    switch (value.kind()) {
        case ValueKind::Nil: out.push_back(archive::kNil); return true;
        case ValueKind::Null: out.push_back(archive::kNull); return true;
        case ValueKind::Bool: out.push_back(value.boolValue() ? archive::kTrue : archive::kFalse); return true;
        case ValueKind::Integer:
            out.push_back(archive::kInteger);
            // A signed integer is stored as its 64-bit two's-complement pattern, so -1 becomes
            // eight 0xff bytes.
            putU64(out, static_cast<std::uint64_t>(value.longLongValue()));
            return true;
        case ValueKind::Unsigned:
            out.push_back(archive::kUnsigned);
            putU64(out, value.unsignedLongLongValue());
            return true;
        case ValueKind::Double:
            out.push_back(archive::kDouble);
            putDouble(out, value.doubleValue());
            return true;
        case ValueKind::Decimal: out.push_back(archive::kDecimal); return putString(out, value.decimalText());
        case ValueKind::String: out.push_back(archive::kString); return putString(out, value.asString());
        case ValueKind::Data:
            out.push_back(archive::kData);
            return putBytes(out, value.asData().bytes(), value.asData().length());
        case ValueKind::Date:
            out.push_back(archive::kDate);
            putDouble(out, value.asDate().timeIntervalSince1970());
            return true;
        case ValueKind::Array:
            out.push_back(archive::kArray);
            // The element count comes before the items, and each item is written one level deeper.
            // One failing item abandons the array, and the partial bytes already in out are
            // discarded by the caller.
            putU32(out, static_cast<std::uint32_t>(value.asArray().size()));
            for (const Value& item : value.asArray()) {
                if (!writeItem(out, item, depth + 1)) return false;
            }
            return true;
        case ValueKind::Dictionary:
            out.push_back(archive::kDictionary);
            putU32(out, static_cast<std::uint32_t>(value.asDictionary().size()));
            // Each entry is written as its key string followed by its value, in the dictionary's
            // iteration order.
            for (const auto& [key, item] : value.asDictionary()) {
                if (!putString(out, key) || !writeItem(out, item, depth + 1)) return false;
            }
            return true;
        // The object itself stays at this depth; its fields go one deeper through encodeObject's
        // depth_ + 1.
        case ValueKind::Object: return writeObject(out, value.asObject(), depth);
    }
    // Reached only for a kind the switch does not list.
    return false;
}

// Only objects that implement Coding can be archived. depth_ is set so nested encodeObject calls
// count from this object's depth, and it is restored afterwards so an enclosing object's fields go
// on at its own depth. The frame is popped before failed_ is checked, which keeps the frame stack
// balanced on failure.
bool KeyedArchiver::writeObject(std::string& out, const ObjectPtr& object, int depth) {
    auto* coding = dynamic_cast<Coding*>(object.get());
    if (!coding) {
        logWarning("Keyed archive refused: " + object->className() + " cannot code itself");
        return false;
    }
    frames_.emplace_back();
    int savedDepth = depth_;
    depth_ = depth;
    coding->encodeWithCoder(*this);
    depth_ = savedDepth;
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    if (failed_) return false;
    // Writes the object tag, the class name and the field count, then each key followed by its
    // already encoded item bytes.
    out.push_back(archive::kObject);
    if (!putString(out, object->className())) return false;
    putU32(out, static_cast<std::uint32_t>(frame.size()));
    for (const auto& [key, item] : frame) {
        if (!putString(out, key)) return false;
        out += item;
    }
    return true;
}

// A second encode under the same key replaces the item but keeps its first position. Encoding "a",
// "b" and then "a" again leaves a, b, with the newest value of a.
void KeyedArchiver::put(const std::string& key, std::string item) {
    if (frames_.empty()) return;  // only meaningful inside encodeWithCoder
    for (auto& entry : frames_.back()) {
        if (entry.first == key) {
            entry.second = std::move(item);
            return;
        }
    }
    frames_.back().emplace_back(key, std::move(item));
}

// The value is encoded into its own buffer so a failure leaves the frame untouched. Failure goes
// into failed_ because encodeWithCoder has no result for the caller to check.
void KeyedArchiver::encodeObject(const Value& value, const std::string& key) {
    std::string item;
    if (!writeItem(item, value, depth_ + 1)) {
        failed_ = true;
        return;
    }
    put(key, std::move(item));
}

// Each typed encoder wraps its argument in a Value and goes through encodeObject, so it keeps the
// same depth and replacement rules.
void KeyedArchiver::encodeInt(std::int64_t value, const std::string& key) { encodeObject(Value(value), key); }
void KeyedArchiver::encodeBool(bool value, const std::string& key) { encodeObject(Value(value), key); }
void KeyedArchiver::encodeDouble(double value, const std::string& key) { encodeObject(Value(value), key); }
void KeyedArchiver::encodeString(const std::string& value, const std::string& key) { encodeObject(Value(value), key); }
void KeyedArchiver::encodeData(const Data& value, const std::string& key) { encodeObject(Value(value), key); }

}  // namespace ns
