/*
 * Keeps a small process-wide list of emptied receive buffers so their memory is reused. Access is
 * under the pool's mutex, and `bytes` holds the summed capacity of the kept buffers. `take` hands
 * back the buffer kept last, and `give` keeps a buffer only while both the count limit and the
 * byte limit hold.
 */
#include "platform/net/ReceiveBufferPool.h"

#include <mutex>
#include <vector>

namespace ns {

namespace {

struct Pool {
    std::mutex mutex;
    std::vector<Data> kept;
    std::size_t bytes = 0;
};

Pool& pool() {
    static auto* p = new Pool;  // never destroyed: workers may run past static teardown
    return *p;
}

}  // namespace

Data ReceiveBufferPool::take() {
    {
        auto& p = pool();
        std::lock_guard<std::mutex> lock(p.mutex);
        if (!p.kept.empty()) {
            Data buffer = std::move(p.kept.back());
            p.kept.pop_back();
            // A kept buffer's capacity does not change while it sits in the pool, so this
            // subtracts exactly what `give` added.
            p.bytes -= buffer.vector().capacity();
            return buffer;
        }
    }
    Data fresh;
    fresh.vector().reserve(kFreshCapacity);
    return fresh;
}

void ReceiveBufferPool::give(Data&& buffer) {
    const std::size_t capacity = buffer.vector().capacity();
    // A buffer with no capacity (moved-from or never filled) saves no allocation, so it is
    // dropped.
    if (capacity == 0) return;
    buffer.setLength(0);
    Data freed;
    {
        auto& p = pool();
        std::lock_guard<std::mutex> lock(p.mutex);
        // Both limits are checked, so one large buffer can fill the byte budget alone.
        if (p.kept.size() < kKeptBuffers && p.bytes + capacity <= kKeptBytes) {
            p.bytes += capacity;
            p.kept.push_back(std::move(buffer));
            return;
        }
        freed = std::move(buffer);
    }
    // `freed` goes outside the lock.
}

std::size_t ReceiveBufferPool::keptBytes() {
    auto& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.bytes;
}

}  // namespace ns
