// Building platform containers from a decoder's parsed children.
//
// Both decoders keep one level of storage per nesting depth, in which a
// container's children are made in place (see ContainerLevels).
//
// Keys are checked for repeats by a short hash of the key text, so the
// common case (no repeats) moves the entries straight into a dictionary
// made in one block with them; a repeated key keeps its first position and
// takes the later value, as ns::Dictionary::set does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace jsonpairs {

// A cheap hash of a key text: length, first, middle and last bytes. Only
// used to rule out repeats; equal hashes fall back to a real search.
inline std::uint32_t keyHash(std::string_view key) {
    const std::size_t n = key.size();
    if (n == 0) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(key.data());
    std::uint32_t h = static_cast<std::uint32_t>(n) * 0x9E3779B1u;
    h ^= b[0] | (b[n / 2] << 8) | (b[n - 1] << 16);
    if (n >= 8) {
        std::uint32_t head, tail;
        std::memcpy(&head, b, 4);
        std::memcpy(&tail, b + n - 4, 4);
        h = (h * 31u) ^ head ^ (tail * 0x85EBCA6Bu);
    }
    return h;
}

// Past this many pairs the check below costs more than the dictionary's own
// indexed search.
inline constexpr std::size_t kPairwiseLimit = 48;

// Whether a key of the entries may repeat another: exact for up to
// kPairwiseLimit entries, a cautious yes past it. A key is compared with the
// earlier ones only when a 256-bit filter of their hashes holds its bit.
inline bool keysMayRepeat(const std::vector<ns::Dictionary::Entry>& entries) {
    const std::size_t n = entries.size();
    if (n < 2) return false;
    if (n > kPairwiseLimit) return true;
    std::uint64_t seen[4] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t mixed = keyHash(entries[i].first) * 0x9E3779B1u;
        std::uint64_t& word = seen[mixed >> 30];
        const std::uint64_t bit = std::uint64_t{1} << ((mixed >> 24) & 63);
        if (word & bit) {
            for (std::size_t j = 0; j < i; ++j)
                if (entries[j].first == entries[i].first) return true;
        }
        word |= bit;
    }
    return false;
}

// A dictionary value of an object's entries in document order, moved out of
// them: in one block with its entries when no key repeats.
inline ns::Value dictionaryValue(std::vector<ns::Dictionary::Entry>& entries, ns::detail::BlockArena* arena = nullptr) {
    if (!keysMayRepeat(entries)) return ns::Value::dictionaryOfUniqueEntries(entries.data(), entries.size(), arena);
    ns::Dictionary d;
    d.reserve(entries.size());
    for (auto& e : entries) d.set(std::move(e.first), std::move(e.second));
    return ns::Value(std::move(d));
}

// The open containers of one decode, one level per depth (depth 0 is
// unused). References to a level's storage stay valid while deeper levels
// are added, so a child can be decoded straight into its slot.
//
// A finished array's or object's children move into its value's one block,
// and the level keeps its room for the next container at its depth. (The
// codec's own array kinds take the level's storage whole when it is full,
// else a copy of their exact size.) A large document's blocks, containers
// and texts alike, are made in an arena (see ns::detail::BlockArena).
class ContainerLevels {
public:
    // Starts a decode of a text of `length` bytes.
    void beginDecode(std::size_t length) { useArena_ = length >= ns::detail::BlockArena::kWorthwhileBytes; }
    // A string value of the document.
    ns::Value text(std::string_view text) {
        return useArena_ ? ns::Value::stringInArena(text, arena_) : ns::Value(text);
    }
    // An exact decimal number of the document, kept as its text.
    ns::Value decimal(std::string_view text) {
        return useArena_ ? ns::Value::decimalInArena(text, arena_) : ns::Value::decimal(text);
    }

    std::vector<ns::Value>& beginArray(std::size_t depth) {
        Level& l = at(depth);
        l.values.clear();
        if (l.values.capacity() == 0) l.values.reserve(l.arrayHint);
        return l.values;
    }
    std::vector<ns::Dictionary::Entry>& beginObject(std::size_t depth) {
        Level& l = at(depth);
        l.entries.clear();
        return l.entries;
    }
    // An array's children, for builders of other array kinds.
    std::vector<ns::Value> takeValues(std::size_t depth) {
        Level& l = *levels_[depth];
        if (l.values.size() == l.values.capacity()) {
            l.arrayHint = l.values.size();
            return std::move(l.values);
        }
        std::vector<ns::Value> exact(std::make_move_iterator(l.values.begin()), std::make_move_iterator(l.values.end()));
        l.values.clear();
        return exact;
    }
    // An array's children move into its value's own block; the level keeps
    // its room for the next array at this depth.
    ns::Value finishArray(std::size_t depth) {
        std::vector<ns::Value>& values = levels_[depth]->values;
        ns::Value made = ns::Value::arrayOfElements(values.data(), values.size(), arena());
        values.clear();
        return made;
    }
    // An object's entries move into its dictionary's own block; the level
    // keeps its room for the next object at this depth.
    ns::Value finishObject(std::size_t depth) {
        std::vector<ns::Dictionary::Entry>& entries = levels_[depth]->entries;
        ns::Value made = dictionaryValue(entries, arena());
        entries.clear();
        return made;
    }
    // Ends a decode: drops whatever a failed one left in the levels, and
    // the room of unusually large containers, so that a decoder kept for
    // the next document does not hold on to one huge document's room.
    void endDecode() {
        arena_.retire();  // the blocks made keep their chunks; the decoder keeps none
        for (auto& level : levels_) {
            Level& l = *level;
            l.values.clear();
            l.entries.clear();
            if (l.values.capacity() > kRoomKept) l.values = {};
            if (l.entries.capacity() > kRoomKept) l.entries = {};
        }
    }

private:
    static constexpr std::size_t kRoomKept = 1024;
    struct Level {
        std::vector<ns::Value> values;
        std::vector<ns::Dictionary::Entry> entries;
        std::size_t arrayHint = 0;   // children of the last array taken whole here
    };
    Level& at(std::size_t depth) {
        while (levels_.size() <= depth) levels_.push_back(std::make_unique<Level>());
        return *levels_[depth];
    }
    ns::detail::BlockArena* arena() { return useArena_ ? &arena_ : nullptr; }
    // Each level stays where it is while deeper ones are added.
    std::vector<std::unique_ptr<Level>> levels_;
    ns::detail::BlockArena arena_;
    bool useArena_ = false;
};

}  // namespace jsonpairs
