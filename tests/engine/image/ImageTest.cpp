/*
 * Checks the value semantics of engine::Image. A write through either SetPixel or EditPixels must
 * give a version number not seen before, a copy keeps both content and version, and a move carries
 * them away and leaves an empty image with a different version. The last test covers which sizes
 * the constructors accept.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/image/Image.h"

namespace {

TEST(Image, EveryPixelChangeGivesAVersionNoOtherImageHas) {
    engine::Image a(3, 2);
    engine::Image b(3, 2);
    std::set<uint64_t> seen = {a.Version(), b.Version()};
    EXPECT_EQ(seen.size(), 2u);

    a.SetPixel(2, 1, {1, 2, 3, 4});
    EXPECT_TRUE(seen.insert(a.Version()).second);
    EXPECT_EQ(a.PixelAt(2, 1), glm::u8vec4(1, 2, 3, 4));
    // Offset gives the byte index where the pixel starts, so + 3 reaches its alpha, the 4 written
    // above.
    EXPECT_EQ(a.Pixels()[a.Offset(2, 1) + 3], 4);

    a.EditPixels()[0] = 9;
    EXPECT_TRUE(seen.insert(a.Version()).second);

    // Out of range: nothing changes, reads are transparent black.
    const uint64_t before = a.Version();
    a.SetPixel(3, 0, {255, 255, 255, 255});
    a.SetPixel(-1, 0, {255, 255, 255, 255});
    EXPECT_EQ(a.Version(), before);
    EXPECT_EQ(a.PixelAt(0, 2), glm::u8vec4(0));
}

TEST(Image, CopiesShareContentAndVersionMovesLeaveEmptyImages) {
    engine::Image a(2, 2);
    a.SetPixel(0, 0, {10, 20, 30, 40});
    engine::Image copy = a;
    EXPECT_EQ(copy.Version(), a.Version());
    EXPECT_EQ(copy.Pixels(), a.Pixels());

    const uint64_t version = a.Version();
    engine::Image moved = std::move(a);
    EXPECT_EQ(moved.Version(), version);
    EXPECT_EQ(moved.PixelAt(0, 0), glm::u8vec4(10, 20, 30, 40));
    EXPECT_TRUE(a.Empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_EQ(a.Width(), 0);
    EXPECT_TRUE(a.Pixels().empty());
    EXPECT_NE(a.Version(), version);
}

TEST(Image, ConstructionChecksSizes) {
    // A 2 x 2 image needs 2 * 2 * 4 = 16 bytes, so 15 is one short, while 2 x 1 needs exactly 8.
    EXPECT_THROW(engine::Image(2, 2, std::vector<uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(engine::Image(-1, 2), std::invalid_argument);
    EXPECT_NO_THROW(engine::Image(2, 1, std::vector<uint8_t>(8)));
    EXPECT_TRUE(engine::Image(0, 5).Empty());
}

}  // namespace
