/*
 * Reads the fields of one reply object by key, tuned for keys asked in the object's own order:
 * each lookup starts just past the previous match and wraps around once, so in-order reads match
 * on the first comparison. The constructor rejects a non-object through
 * TAVOReplyReader::requireObject; text and integer convert the found value, or the static nil for
 * an absent key or an empty object, through TAVOReplyReader.
 */
#include "protocol/records/TAVOOrderedFieldReader.h"

#include "protocol/records/TAVOReplyReader.h"

#include <cstdint>
#include <cstring>

namespace {
const ns::Value kNil;

std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Keys are short and almost always found at the first try: compared in
// place, eight bytes at a time, instead of through a library call.
bool sameKey(const std::string& have, std::string_view want) {
    const std::size_t n = want.size();
    if (have.size() != n) return false;
    const char* a = have.data();
    const char* b = want.data();
    if (n < sizeof(std::uint64_t)) {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    // For n = 10 this loop compares bytes 0-7, then the last load covers bytes 2-9, overlapping
    // rather than reading past the end; for n = 8 only the last load runs.
    for (std::size_t i = 0; i + sizeof(std::uint64_t) < n; i += sizeof(std::uint64_t))
        if (load8(a + i) != load8(b + i)) return false;
    return load8(a + n - sizeof(std::uint64_t)) == load8(b + n - sizeof(std::uint64_t));
}
}  // namespace

TAVOOrderedFieldReader::TAVOOrderedFieldReader(const ns::Value& object, std::string_view what)
    : dictionary_(TAVOReplyReader::requireObject(object, what).asDictionary()) {}

const ns::Value& TAVOOrderedFieldReader::lookup(std::string_view key) {
    const auto& entries = dictionary_.entries();
    const std::size_t count = entries.size();
    for (std::size_t step = 0; step < count; ++step) {
        std::size_t at = next_ + step;
        if (at >= count) at -= count;
        if (sameKey(entries[at].first, key)) {
            next_ = at + 1 == count ? 0 : at + 1;
            return entries[at].second;
        }
    }
    return kNil;
}

std::string TAVOOrderedFieldReader::text(std::string_view key) { return TAVOReplyReader::textValue(lookup(key), key); }

int TAVOOrderedFieldReader::integer(std::string_view key) { return TAVOReplyReader::integerValue(lookup(key), key); }
