// Room for the shared blocks of one decoded document, made one after
// another in large chunks instead of one allocation each.
//
// A decoder that makes tens of thousands of small blocks (texts, arrays,
// dictionaries) spends most of its time in the allocator, and so does
// whoever drops the tree. Here a block costs a bump of a pointer, and
// giving one back costs one atomic decrement of its chunk's count; the chunk
// goes when its last block does, on whichever thread that happens, and is
// kept for the next document (up to 32 MB of chunks are kept).
//
// The trade: a value copied out of a decoded tree keeps its whole chunk
// (kChunkBytes) alive, not only its own block. So only documents large
// enough to fill chunks use an arena (see kWorthwhileBytes).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ns::detail {

struct SharedBlock;

class BlockArena {
public:
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    // Blocks larger than this are allocated alone.
    static constexpr std::size_t kLargestBlock = 1024;
    // Documents shorter than this are made block by block: their trees are
    // small, and often kept long after the rest of a reply is gone.
    static constexpr std::size_t kWorthwhileBytes = 16 * 1024;

    BlockArena() = default;
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;
    ~BlockArena() { retire(); }

    // Room for a block of `bytes`, aligned for any block, or null when the
    // block is larger than kLargestBlock (the caller then allocates it alone).
    // The block made in it must be marked with mark() before it is handed out.
    void* allocate(std::size_t bytes);
    // Records that the block just made in allocate()'s room lies in this
    // arena, so that its release gives the room back to the chunk.
    void mark(SharedBlock* block, void* room) const;
    // Lets go of the chunk being filled: it goes once the blocks made in it
    // have gone. Decoders retire at the end of each document, so that no
    // decoder keeps a chunk alive.
    void retire() noexcept;

    // Bytes of emptied chunks kept for the next documents.
    static std::size_t spareBytes();
    // Gives back the room of a block that was marked with arenaOffset (the
    // block already destroyed).
    static void release(void* room, std::uint32_t arenaOffset) noexcept;

    // While a batch lives on a thread, the releases there of blocks from one
    // chunk in a row lower its count once, when the row ends or the
    // outermost batch does: dropping a tree gives its blocks back chunk by
    // chunk, so most releases cost no atomic operation.
    class ReleaseBatch {
    public:
        ReleaseBatch() noexcept;
        ~ReleaseBatch();
        ReleaseBatch(const ReleaseBatch&) = delete;
        ReleaseBatch& operator=(const ReleaseBatch&) = delete;
    };

    // A chunk's head: the count of its blocks still alive.
    struct Chunk;

private:
    Chunk* chunk_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::uint32_t made_ = 0;  // blocks made in chunk_
};

}  // namespace ns::detail
