#include "platform/foundation/FreeMemory.h"

#include <malloc.h>

#include <cstddef>

namespace ns {

namespace {

// What a run of 1 MiB pieces keeps warm between pieces and batches: the
// free top each of the two heaps keeps (see the application's allocator
// settings). Below it, giving memory back only has the next batch fault
// its pages in again.
constexpr std::size_t kReusedFreeBytes = 8 * 1024 * 1024;

}  // namespace

void giveBackFreeMemory() {
    // A sanitizer's allocator answers with zeros and trims nothing.
    if (mallinfo2().fordblks <= kReusedFreeBytes) return;
    // Free blocks between those still in use go back too, not only the
    // heaps' tops: after parallel transfers they are most of what is free.
    malloc_trim(0);
}

}  // namespace ns
