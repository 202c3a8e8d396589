#include "app/lib/AllocatorSettings.h"

#include <malloc.h>

namespace {

// Blocks up to this size come from the heap rather than from a mapping of
// their own, and the heap keeps up to this much free memory at its top.
constexpr int kMappedBlockBytes = 8 * 1024 * 1024;
constexpr int kKeptFreeBytes = 8 * 1024 * 1024;
// Two heaps for every thread.
constexpr int kArenas = 2;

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
    // piece.
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    // The free memory kept is bounded per heap (an arena), and the allocator
    // makes up to eight arenas per core, one more whenever a thread finds the
    // others busy. Transfers run on worker threads: eight downloads at once
    // left eight to ten arenas holding 40 to 50 MiB free between them, and
    // the resident size grew by 35 to 43 MiB over 1 GiB moved
    // (bench/ParallelDownloadMemoryBench). One arena for the process bounds
    // that, but its one lock cost the local channel's device list about a
    // tenth of its time (bench/ProtocolBench), with the main loop, the
    // workers and the sockets' threads taking turns at it. Two arenas keep
    // the lock's cost out of sight; what they keep free between blocks in
    // use goes back when a batch of file transfers ends
    // (ns::giveBackFreeMemory): a growth of 6 to 7 MiB over the gigabyte.
    mallopt(M_ARENA_MAX, kArenas);
}
