/*
 * Hands out fixed-size memory slots and routes component storage to the pool of its size. Each
 * chunk starts with a header holding a bitmap of free slots. Allocation scans from two lower
 * bounds, the first chunk and the first word that may have room, and freeing lowers them again, so
 * the lowest free slot is the next one taken. Counts, bitmaps and bounds change under the pool's
 * mutex. Emptied chunks stay with the pool until its destructor.
 */
#include "engine/core/SlabPool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <new>

#include "engine/core/Assert.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SW_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SW_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SW_POISON(p, n) ((void)(p), (void)(n))
#define SW_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
constexpr size_t MaxSlots = SlabPool::ChunkBytes / SlabPool::SlotAlign;
constexpr size_t Words = MaxSlots / 64;

size_t RoundUp(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}
}  // namespace

// Lives at the start of its own aligned block, so a slot finds its chunk by
// masking its address.
struct SlabPool::Chunk {
    size_t index = 0;
    size_t freeCount = 0;
    size_t firstWord = 0;                    // no free slot in the words before this
    std::array<uint64_t, Words> freeBits{};  // set = free
    // The header size rounded up to 64: with an 8-byte size_t, 24 + 512 bytes become 576. A
    // multiple of 64 also keeps the slots on SlotAlign.
    static constexpr size_t SlotsOffset = (sizeof(size_t) * 3 + sizeof(uint64_t) * Words + 63) / 64 * 64;

    std::byte* Slots() { return reinterpret_cast<std::byte*>(this) + SlotsOffset; }
};

// A request of 0 bytes still gets a 16-byte slot. For 40 bytes the slot is 48, and (65536 - 576) /
// 48 gives 1353 slots per chunk.
SlabPool::SlabPool(size_t bytes)
    : slotBytes(RoundUp(std::max<size_t>(bytes, 1), SlotAlign)),
      slotsPerChunk((ChunkBytes - Chunk::SlotsOffset) / slotBytes) {
    SW_ASSERT(slotBytes <= MaxSlotBytes, "a slab slot fits the largest size class");
}

SlabPool::~SlabPool() {
    for (Chunk* chunk : chunks) {
        SW_UNPOISON(chunk, ChunkBytes);
        chunk->~Chunk();
        ::operator delete(static_cast<void*>(chunk), std::align_val_t(ChunkBytes));
    }
}

SlabPool::Chunk* SlabPool::NewChunk() {
    void* block = ::operator new(ChunkBytes, std::align_val_t(ChunkBytes));
    Chunk* chunk = new (block) Chunk;
    chunk->index = chunks.size();
    chunk->freeCount = slotsPerChunk;
    // Only bits of real slots are set; the rest of the bitmap stays 0, so the scan in Allocate
    // cannot pick a slot past the chunk's end.
    for (size_t i = 0; i < slotsPerChunk; ++i)
        chunk->freeBits[i / 64] |= uint64_t{1} << (i % 64);
    SW_POISON(chunk->Slots(), ChunkBytes - Chunk::SlotsOffset);
    chunks.push_back(chunk);
    return chunk;
}

void* SlabPool::Allocate() {
    std::lock_guard lock(mutex);
    while (firstWithRoom < chunks.size() && chunks[firstWithRoom]->freeCount == 0)
        ++firstWithRoom;
    Chunk* chunk = firstWithRoom < chunks.size() ? chunks[firstWithRoom] : NewChunk();
    SW_ASSERT(chunk->freeCount > 0 && chunk->freeCount <= slotsPerChunk,
              "a chunk's free count matches its slots");
    size_t word = chunk->firstWord;
    // Ends inside the array, because freeCount > 0 means some bit is set and firstWord is never
    // past the first such word.
    while (chunk->freeBits[word] == 0)
        ++word;
    chunk->firstWord = word;
    const size_t bit = static_cast<size_t>(std::countr_zero(chunk->freeBits[word]));
    chunk->freeBits[word] &= ~(uint64_t{1} << bit);
    --chunk->freeCount;
    ++live;
    std::byte* slot = chunk->Slots() + (word * 64 + bit) * slotBytes;
    SW_UNPOISON(slot, slotBytes);
    return slot;
}

void SlabPool::Free(void* p) noexcept {
    if (!p) return;
    std::lock_guard lock(mutex);
    // Chunks are aligned to their own size, so clearing the low 16 bits of a slot's address gives
    // the header: 0x2A3C0 becomes 0x20000.
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{ChunkBytes} - 1));
    const auto offset = static_cast<size_t>(static_cast<std::byte*>(p) - chunk->Slots());
    const size_t slot = offset / slotBytes;
    SW_ASSERT(chunk->index < chunks.size() && chunks[chunk->index] == chunk,
              "a freed slot lies in a chunk of its pool");
    SW_ASSERT(offset % slotBytes == 0 && slot < slotsPerChunk, "a freed pointer starts a slot");
    SW_ASSERT(!(chunk->freeBits[slot / 64] & (uint64_t{1} << (slot % 64))), "a slot is not freed twice");
    chunk->freeBits[slot / 64] |= uint64_t{1} << (slot % 64);
    chunk->firstWord = std::min(chunk->firstWord, slot / 64);
    ++chunk->freeCount;
    --live;
    firstWithRoom = std::min(firstWithRoom, chunk->index);
    SW_POISON(p, slotBytes);
}

size_t SlabPool::LiveSlots() const {
    std::lock_guard lock(mutex);
    return live;
}

namespace {
constexpr size_t SizeClasses = SlabPool::MaxSlotBytes / SlabPool::SlotAlign;

SlabPool& ComponentPool(size_t bytes) {
    // Never destroyed: components freed during static teardown still find their pool.
    static auto* pools = [] {
        auto* table = new std::array<std::unique_ptr<SlabPool>, SizeClasses>;
        for (size_t i = 0; i < SizeClasses; ++i)
            (*table)[i] = std::make_unique<SlabPool>((i + 1) * SlabPool::SlotAlign);
        return table;
    }();
    // Sizes 33 to 48 round to 48 and take index 2, the pool built with (2 + 1) * 16 bytes.
    return *(*pools)[(RoundUp(std::max<size_t>(bytes, 1), SlabPool::SlotAlign) / SlabPool::SlotAlign) - 1];
}
}  // namespace

void* AllocateComponentStorage(size_t bytes) {
    if (bytes > SlabPool::MaxSlotBytes) return ::operator new(bytes);
    return ComponentPool(bytes).Allocate();
}

// bytes must be the size given to AllocateComponentStorage, since it alone decides between the
// heap and a pool, and which pool.
void FreeComponentStorage(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes > SlabPool::MaxSlotBytes) {
        ::operator delete(p);
        return;
    }
    ComponentPool(bytes).Free(p);
}

}  // namespace engine
