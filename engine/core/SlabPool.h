#pragma once
// SlabPool: fixed-size slots carved from aligned chunks. A slot is always
// taken at the lowest free address of the oldest chunk that has one, so
// objects made one after another lie one after another in memory, and a pass
// over them in creation order walks forwards even after others were freed and
// their slots refilled.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class SlabPool {
public:
    static constexpr size_t ChunkBytes = 64 * 1024;
    static constexpr size_t SlotAlign = 16;
    // Slots larger than this would leave too few per chunk to be worth it.
    static constexpr size_t MaxSlotBytes = 2048;

    // slotBytes is rounded up to SlotAlign and must not exceed MaxSlotBytes.
    explicit SlabPool(size_t slotBytes);
    ~SlabPool();
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    size_t SlotBytes() const { return slotBytes; }
    void* Allocate();
    // p must come from Allocate of this pool.
    void Free(void* p) noexcept;
    size_t LiveSlots() const;

private:
    struct Chunk;
    Chunk* NewChunk();

    mutable std::mutex mutex;
    size_t slotBytes;
    size_t slotsPerChunk;
    std::vector<Chunk*> chunks;  // in creation order
    size_t firstWithRoom = 0;    // no chunk before this index has a free slot
    size_t live = 0;
};

// Storage of components: one never-destroyed pool per slot size, so objects
// of similar size made in sequence share chunks; oversized ones go to the heap.
void* AllocateComponentStorage(size_t bytes);
void FreeComponentStorage(void* p, size_t bytes) noexcept;

// Allocator for std::allocate_shared: control blocks of one type share a pool.
template <class T>
struct SlabAllocator {
    using value_type = T;
    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) {}  // NOLINT(google-explicit-constructor): rebinding

    T* allocate(size_t n) {
        if (n != 1 || sizeof(T) > SlabPool::MaxSlotBytes) {
            return static_cast<T*>(::operator new(n * sizeof(T)));
        }
        return static_cast<T*>(Pool().Allocate());
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n != 1 || sizeof(T) > SlabPool::MaxSlotBytes) {
            ::operator delete(p);
            return;
        }
        Pool().Free(p);
    }
    template <class U>
    bool operator==(const SlabAllocator<U>&) const {
        return true;
    }

    static SlabPool& Pool() {
        // Never destroyed: objects freed during static teardown still find it.
        static SlabPool* pool = new SlabPool(sizeof(T));
        return *pool;
    }
};

}  // namespace engine
