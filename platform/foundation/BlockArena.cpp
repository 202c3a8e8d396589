#include "platform/foundation/BlockArena.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "platform/foundation/Value.h"

namespace ns::detail {

// A chunk's count starts at kHeld while its arena fills it and is lowered by
// one for every block released; retiring takes away kHeld less the blocks
// made, so the count reaches zero exactly when the last block has gone,
// whichever comes last. No chunk holds kHeld blocks.
namespace {
constexpr std::uint32_t kHeld = 1u << 30;
constexpr std::size_t kAlign = 8;  // the alignment every block needs (see Value.cpp)
}  // namespace

struct alignas(kAlign) BlockArena::Chunk {
    std::atomic<std::uint32_t> count{kHeld};
};

namespace {

// Chunks whose blocks have all gone, kept for the next document: memory the
// process touched lately, where fresh memory would cost a page fault per
// page and a cache miss per line (the allocator, too, keeps the small blocks
// a tree gives back rather than returning them to the system). The spare
// chunks never outnumber the chunks that were in use at once, and stay
// under kKept; the most recently freed is reused first.
class SpareChunks {
public:
    SpareChunks() { spare_.reserve(kKept); }  // giving a chunk back never allocates
    void* take() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (spare_.empty()) return nullptr;
        void* chunk = spare_.back();
        spare_.pop_back();
        return chunk;
    }
    std::size_t count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return spare_.size();
    }
    void give(void* chunk) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (spare_.size() < kKept) {
                spare_.push_back(chunk);
                return;
            }
        }
        std::free(chunk);
    }

private:
    static constexpr std::size_t kKept = 512;  // 32 MB
    std::mutex mutex_;
    std::vector<void*> spare_;
};

// Never destroyed: blocks may be released by threads still running at exit.
SpareChunks& spareChunks() {
    static SpareChunks* chunks = new SpareChunks;
    return *chunks;
}

}  // namespace

static_assert(BlockArena::kChunkBytes / kAlign < kHeld, "a chunk never holds as many blocks as its hold counts");
static_assert(BlockArena::kChunkBytes <= UINT32_MAX, "a block's offset in its chunk fits its mark");

void* BlockArena::allocate(std::size_t bytes) {
    bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
    // Large blocks gain nothing here (their allocation is small beside
    // their filling) and would leave chunks' ends unused.
    if (bytes > kLargestBlock) return nullptr;
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        retire();
        void* memory = spareChunks().take();
        if (!memory) memory = std::malloc(kChunkBytes);
        if (!memory) throw std::bad_alloc();
        chunk_ = new (memory) Chunk;
        next_ = static_cast<char*>(memory) + sizeof(Chunk);
        end_ = static_cast<char*>(memory) + kChunkBytes;
    }
    void* room = next_;
    next_ += bytes;
    ++made_;
    return room;
}

void BlockArena::mark(SharedBlock* block, void* room) const {
    block->arenaOffset = static_cast<std::uint32_t>(static_cast<char*>(room) - reinterpret_cast<char*>(chunk_));
}

void BlockArena::retire() noexcept {
    if (!chunk_) return;
    const std::uint32_t unheld = kHeld - made_;
    if (chunk_->count.fetch_sub(unheld, std::memory_order_acq_rel) == unheld) {
        chunk_->~Chunk();
        spareChunks().give(chunk_);
    }
    chunk_ = nullptr;
    next_ = end_ = nullptr;
    made_ = 0;
}

std::size_t BlockArena::spareBytes() { return spareChunks().count() * kChunkBytes; }

namespace {

// Lowers a chunk's count by n; the last blocks to go give the chunk back.
void lower(BlockArena::Chunk* chunk, std::uint32_t n) noexcept {
    if (chunk->count.fetch_sub(n, std::memory_order_acq_rel) == n) {
        chunk->~Chunk();
        spareChunks().give(chunk);
    }
}

// The releases of this thread's batches not yet counted: all from one chunk,
// which they keep alive until they are.
struct PendingReleases {
    BlockArena::Chunk* chunk;
    std::uint32_t count;
    std::uint32_t batches;  // batches alive on this thread
};
// Plain data, so it has no destruction order at thread exit to worry about;
// the outermost batch always leaves it empty.
thread_local constinit PendingReleases pending{nullptr, 0, 0};

void countPending() noexcept {
    if (pending.chunk) lower(pending.chunk, pending.count);
    pending.chunk = nullptr;
    pending.count = 0;
}

}  // namespace

void BlockArena::release(void* room, std::uint32_t arenaOffset) noexcept {
    auto* chunk = reinterpret_cast<Chunk*>(static_cast<char*>(room) - arenaOffset);
    if (pending.batches == 0) {
        lower(chunk, 1);
        return;
    }
    if (chunk != pending.chunk) {
        countPending();
        pending.chunk = chunk;
    }
    ++pending.count;
}

BlockArena::ReleaseBatch::ReleaseBatch() noexcept { ++pending.batches; }

BlockArena::ReleaseBatch::~ReleaseBatch() {
    if (--pending.batches == 0) countPending();
}

}  // namespace ns::detail
