#include "app/lib/AllocatorSettings.h"

#include <malloc.h>

namespace {

// Blocks up to this size come from the heap rather than from a mapping of
// their own, and the heap keeps up to this much free memory at its top.
constexpr int kMappedBlockBytes = 8 * 1024 * 1024;
constexpr int kKeptFreeBytes = 8 * 1024 * 1024;

}  // namespace

void applyAllocatorSettings() {
    // A file transfer moves a long run of 1 MiB pieces, each read, sent or
    // gathered in a block of about that size. By default the C allocator
    // maps every block over 128 KiB on its own and hands it back when it is
    // freed (it raises that bound only after freeing such a mapping, so
    // whether it did depended on what ran before), and it also gives back
    // the free top of its heap: every piece then faulted its pages in anew,
    // which cost throughput and showed as megabytes of resident growth per
    // transfer. Fixed bounds keep such blocks in the heap for the next
    // piece; the memory kept is bounded by the second figure.
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}
