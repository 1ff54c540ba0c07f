/*
 * Covers sprites from construction to lookup. The first test builds them straight from an image;
 * the others load them by path through an engine whose asset roots are the fixture directory and
 * then a scratch directory. They check that a file is cached once, that failures give null and
 * stay uncached, and that a setting holding a path ends in the same kind of sprite.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/image/Sprite.h"
#include "engine/image/SpriteLibrary.h"

namespace {

using imagetest::FixtureRoot;

TEST(Sprite, MakeSpriteCoversTheWholeImage) {
    auto image = std::make_shared<const engine::Image>(8, 4);
    auto sprite = engine::MakeSprite(image);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->image, image);
    EXPECT_EQ(glm::ivec4(sprite->x, sprite->y, sprite->w, sprite->h), glm::ivec4(0, 0, 8, 4));
    EXPECT_EQ(sprite->pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->Uv(), glm::vec4(0, 0, 1, 1));

    // The pivot is clamped to 0..1 on each axis, so (-1, 2) becomes (0, 1).
    EXPECT_EQ(engine::MakeSprite(image, {-1.0f, 2.0f})->pivot, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(engine::MakeSprite(nullptr), nullptr);

    engine::Sprite part;
    part.image = image;
    part.x = 2;
    part.y = 1;
    part.w = 4;
    part.h = 2;
    // The corners are divided by the 8 x 4 image size: 2/8 and 1/4 for the first, (2 + 4)/8 and (1
    // + 2)/4 for the second.
    EXPECT_EQ(part.Uv(), glm::vec4(0.25f, 0.25f, 0.75f, 0.75f));
}

// Member order matters: scratch is initialised first because the engine's configuration uses it as
// the second root.
struct SpriteLibraryTest : ::testing::Test {
    std::filesystem::path scratch = imagetest::ScratchDir();
    engine::Engine engine{engine::EngineConfig{1, {FixtureRoot(), scratch}}};
};

TEST_F(SpriteLibraryTest, LoadsOncePerFileAndNamesTheSprite) {
    auto quad = engine::LoadSprite("UI/Quad");
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->name, "Quad");
    EXPECT_EQ(quad->w, 2);
    EXPECT_EQ(quad->image->PixelAt(1, 1), glm::u8vec4(255, 255, 255, 128));
    EXPECT_EQ(engine::LoadSprite("UI/Quad"), quad);
    // Another spelling of the same file is the same sprite.
    EXPECT_EQ(engine::LoadSprite("UI/./Quad"), quad);
    EXPECT_EQ(engine::SpriteLibrary::Of(engine).CachedCount(), 1u);

    // JPEG files are found by the same path form; a later root is searched too.
    imagetest::WriteBytes(scratch / "UI" / "Photo.jpg",
                          imagetest::EncodeSolid(imagetest::Encoding::Jpeg, 6, 2, {0, 0, 255, 255}));
    // EncodeSolid empties this same scratch directory, but as an argument it finishes before
    // WriteBytes creates the file, so the photo survives.
    auto photo = engine::LoadSprite("UI/Photo");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->w, 6);
}

TEST_F(SpriteLibraryTest, MissingAndBrokenFilesLogTheirPathAndGiveNull) {
    imagetest::LogCapture log;
    EXPECT_EQ(engine::LoadSprite("UI/Icons/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("UI/Icons/Nothing"));
    EXPECT_EQ(engine::LoadSprite("UI/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("UI/Broken"));
    EXPECT_EQ(engine::SpriteLibrary::Of(engine).CachedCount(), 0u);

    // A file that appears later is found: failures are not cached.
    imagetest::WriteBytes(scratch / "UI/Icons/Nothing.png",
                          imagetest::ReadBytes(FixtureRoot() / "UI/Quad.png"));
    EXPECT_NE(engine::LoadSprite("UI/Icons/Nothing"), nullptr);
}

TEST_F(SpriteLibraryTest, SettingsNameSpritesByPath) {
    engine::SettingContext ctx;
    std::shared_ptr<const engine::Sprite> sprite;
    EXPECT_TRUE(engine::ReadSetting(engine::Json("UI/Palette"), sprite, ctx));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "Palette");

    // A JSON null is a valid value that clears the field.
    EXPECT_TRUE(engine::ReadSetting(engine::Json(nullptr), sprite, ctx));
    EXPECT_EQ(sprite, nullptr);

    sprite = engine::LoadSprite("UI/Quad");
    EXPECT_FALSE(engine::ReadSetting(engine::Json(3), sprite, ctx));
    EXPECT_NE(sprite, nullptr);  // a value of the wrong kind leaves the field alone

    imagetest::LogCapture log;
    // A path of the right kind counts as read even if its file is missing: the result is true, the
    // field becomes null and the log names the path.
    EXPECT_TRUE(engine::ReadSetting(engine::Json("UI/Gone"), sprite, ctx));
    EXPECT_EQ(sprite, nullptr);
    EXPECT_TRUE(log.Contains("UI/Gone"));
}

}  // namespace
