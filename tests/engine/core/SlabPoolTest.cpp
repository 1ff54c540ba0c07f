#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/SlabPool.h"

namespace {

uintptr_t Addr(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

TEST(SlabPool, HandsOutSlotsForwardsAndRefillsTheLowestFreeFirst) {
    engine::SlabPool pool(40);
    ASSERT_EQ(pool.SlotBytes(), 48u);
    // Enough for three chunks, so the walk crosses chunk borders.
    const size_t count = 3 * engine::SlabPool::ChunkBytes / pool.SlotBytes();
    std::vector<void*> slots;
    for (size_t i = 0; i < count; ++i) {
        slots.push_back(pool.Allocate());
        std::memset(slots.back(), static_cast<int>(i), pool.SlotBytes());
    }
    for (size_t i = 1; i < count; ++i) {
        EXPECT_EQ(Addr(slots[i]) % engine::SlabPool::SlotAlign, 0u);
        // Only a new chunk may step elsewhere; inside one the slots touch.
        bool sameChunk = Addr(slots[i]) / engine::SlabPool::ChunkBytes ==
                         Addr(slots[i - 1]) / engine::SlabPool::ChunkBytes;
        if (sameChunk) {
            EXPECT_EQ(Addr(slots[i]) - Addr(slots[i - 1]), pool.SlotBytes());
        }
    }
    EXPECT_EQ(pool.LiveSlots(), count);

    // Free a late slot, then an early one, then one in the middle chunk: the
    // early one comes back first, then the middle one, then the late one.
    const size_t late = count - 3, early = 5, middle = count / 2;
    for (size_t i : {late, early, middle})
        pool.Free(slots[i]);
    EXPECT_EQ(pool.Allocate(), slots[early]);
    EXPECT_EQ(pool.Allocate(), slots[middle]);
    EXPECT_EQ(pool.Allocate(), slots[late]);

    // After freeing everything in any order, the same sequence comes back.
    for (size_t i = 0; i < count; i += 2)
        pool.Free(slots[i]);
    for (size_t i = count; i-- > 0;) {
        if (i % 2 == 1) pool.Free(slots[i]);
    }
    EXPECT_EQ(pool.LiveSlots(), 0u);
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(pool.Allocate(), slots[i]) << i;
    for (void* p : slots)
        pool.Free(p);
}

}  // namespace
