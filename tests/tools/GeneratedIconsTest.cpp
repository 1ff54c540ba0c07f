// The UI icons the painter writes into the build's generated-assets folder: every name the views
// load exists and is a light, anti-aliased shape on a transparent ground that a tint can colour.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/image/ImageDecoder.h"
#include "tests/support/TestPaths.h"

namespace {

const std::vector<std::string> IconNames = {
    "Attack",  "Jump",  "Teleport",  "Pickup",    "Drop",     "Eat",     "Drink", "Roar",  "Pause",
    "SideBar", "Heart", "Lightning", "WaterDrop", "Meat",     "Star",    "Play",  "Home",  "Settings",
    "Exit",    "Map",   "Upgrade",   "Character", "Strength", "Music",   "Sound", "Close", "Video",
    "Hint",    "Coin",  "Brawn",     "Lock",      "Gift",     "KeyBadge"};

std::shared_ptr<engine::Image> LoadIcon(const std::string& name) {
    auto result =
        engine::LoadImageFile(testsupport::BinaryDir() / "generated-assets/UI/Icons" / (name + ".png"));
    EXPECT_TRUE(result) << result.error;
    return result.image;
}

TEST(GeneratedIcons, EveryIconIsASoftEdgedWhiteShapeOnTransparentGround) {
    for (const std::string& name : IconNames) {
        SCOPED_TRACE(name);
        auto icon = LoadIcon(name);
        if (!icon) continue;
        ASSERT_EQ(icon->Width(), 128);
        ASSERT_EQ(icon->Height(), 128);
        for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}}) {
            EXPECT_EQ(icon->PixelAt(x, y).w, 0) << "corner " << x << "," << y;
        }
        int covered = 0, soft = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                glm::u8vec4 p = icon->PixelAt(x, y);
                if (p.w > 0) {
                    EXPECT_EQ(glm::ivec3(p), glm::ivec3(255)) << "at " << x << "," << y;
                }
                if (p.w >= 128) ++covered;
                if (p.w > 0 && p.w < 255) ++soft;
            }
        }
        // Big enough to read at button size, not a filled square (a missing-shape box).
        EXPECT_GT(covered, 128 * 128 / 12);
        if (name != "KeyBadge") {
            EXPECT_LT(covered, 128 * 128 * 7 / 10);
        }
        EXPECT_GT(soft, 40) << "edges are not anti-aliased";
    }
}

TEST(GeneratedIcons, NoTwoIconsAreTheSamePicture) {
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const std::string& name : IconNames) {
        auto icon = LoadIcon(name);
        if (!icon) continue;
        auto [it, fresh] = seen.emplace(icon->Pixels(), name);
        EXPECT_TRUE(fresh) << name << " is the same picture as " << it->second;
    }
}

}  // namespace

// The desktop's app icon: one file per size the icon themes use, each a white picture on an
// opaque plate with transparent rounded corners, so it reads on dark and light desktops alike.
TEST(GeneratedIcons, TheAppIconComesAtEveryThemeSizeOnAnOpaquePlate) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        auto result = engine::LoadImageFile(testsupport::BinaryDir() / "generated-assets/AppIcon" / folder /
                                            "Sabrewild.png");
        ASSERT_TRUE(result) << result.error;
        const engine::Image& icon = *result.image;
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        EXPECT_EQ(icon.PixelAt(0, 0).w, 0);
        EXPECT_EQ(icon.PixelAt(size - 1, size - 1).w, 0);
        int white = 0, plate = 0, opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                glm::u8vec4 p = icon.PixelAt(x, y);
                if (p.w == 255) ++opaque;
                if (p.w == 255 && glm::ivec3(p) == glm::ivec3(255)) ++white;
                if (p.w == 255 && p.x > p.z + 60) ++plate;
            }
        }
        EXPECT_GT(opaque, size * size * 2 / 3);
        EXPECT_GT(white, size * size / 10);
        EXPECT_GT(plate, size * size / 4);
    }
}
