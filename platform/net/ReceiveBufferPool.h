// Buffers that a response body gathers in between the transfer's worker
// thread and the run loop, kept from one connection to the next.
//
// A file download is a long run of 1 MiB requests. With a fresh buffer per
// request the worker threads' allocator pools got each one back at the
// connection's end, gave its pages to the system, and faulted them in again
// for the next request: resident memory went up by megabytes per download
// and the page faults cost throughput. A few buffers kept here are reused
// instead; the limits bound what is held while nothing loads.
#pragma once

#include <cstddef>

#include "platform/foundation/Data.h"

namespace ns {

class ReceiveBufferPool {
public:
    // What a fresh buffer holds before it first grows: a whole piece of a
    // file download (1 MiB and its last byte, since a range names its last
    // byte) and a page more. A buffer grown to exactly 1 MiB overflowed by
    // that byte whenever a piece was gathered whole before the loop took it,
    // and doubled: a megabyte faulted in anew, in the middle of a download.
    static constexpr std::size_t kFreshCapacity = 1024 * 1024 + 4096;
    // At most this many buffers, of at most this much capacity together: a
    // buffer that grew twice (a long body gathering up to the connection's
    // undelivered limit) alone, or two that grew once.
    static constexpr std::size_t kKeptBuffers = 2;
    static constexpr std::size_t kKeptBytes = 4 * kFreshCapacity;

    // An empty buffer: one kept earlier when there is one, else a fresh one
    // with kFreshCapacity reserved.
    static Data take();
    // Kept for reuse (emptied) when within the limits, else freed.
    static void give(Data&& buffer);
    // The capacity of the buffers kept now.
    static std::size_t keptBytes();
};

}  // namespace ns
