/*
 * Checks that a failed assert ends the process with a readable message, and that the slab pool
 * uses asserts to refuse bad frees. The fixture skips every test in builds where NDEBUG removes
 * the asserts.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/SlabPool.h"

namespace {

#ifdef NDEBUG
constexpr bool AssertsOn = false;
#else
constexpr bool AssertsOn = true;
#endif

struct Asserts : ::testing::Test {
    void SetUp() override {
        if (!AssertsOn) GTEST_SKIP() << "asserts are compiled out of this build";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(Asserts, AFailureStopsWithWhatMustHoldAndWhere) {
    int evaluated = 0;
    // The increment has a side effect on purpose: a macro that evaluated its condition twice would
    // leave 2 here.
    SW_ASSERT(++evaluated == 1, "holds");
    EXPECT_EQ(evaluated, 1);
    EXPECT_DEATH(SW_ASSERT(evaluated == 2, "the count is two"),
                 "Assertion failed: the count is two \\(evaluated == 2\\) at .*AssertTest\\.cpp:[0-9]+");
}

TEST_F(Asserts, ASlabSlotFreedTwiceIsCaught) {
    engine::SlabPool pool(32);
    void* kept = pool.Allocate();
    void* slot = pool.Allocate();
    pool.Free(slot);
    // The death statements run in a child process, so this pool still holds only kept afterwards
    // and ends with no live slots.
    EXPECT_DEATH(pool.Free(slot), "a slot is not freed twice");
    EXPECT_DEATH(pool.Free(static_cast<char*>(kept) + 8), "a freed pointer starts a slot");
    pool.Free(kept);
    EXPECT_EQ(pool.LiveSlots(), 0u);
}

}  // namespace
