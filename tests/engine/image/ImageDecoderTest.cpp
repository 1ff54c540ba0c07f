/*
 * Decodes small PNG and JPEG images from memory and from disk, and checks the pixels, the error
 * texts and the size limits. A fixture PNG and a JPEG encoded on the spot serve as good input, and
 * most of the bad input is made by cutting or patching their bytes. A result tests true when it
 * holds an image; otherwise its error says why. The patched offsets belong to the exact bytes of
 * Quad.png, so a new fixture means working them out again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/ImageHeader.h"

namespace {

using imagetest::Encoding;
using imagetest::FixtureRoot;
using imagetest::ReadBytes;
using ::testing::HasSubstr;

std::vector<uint8_t> Quad() {
    return ReadBytes(FixtureRoot() / "UI/Quad.png");
}
// One flat colour lets any pixel be checked, and unequal sides reveal a swapped width and height.
std::vector<uint8_t> Jpeg() {
    return imagetest::EncodeSolid(Encoding::Jpeg, 16, 8, {200, 40, 90, 255});
}

// Takes its own copy, so the caller's bytes stay whole for the next case. keep must not exceed the
// size, or resize would pad with zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

TEST(ImageDecoder, PngBecomesRgbaTopRowFirst) {
    auto result = engine::DecodeImage(Quad());
    ASSERT_TRUE(result) << result.error;
    const engine::Image& image = *result.image;
    ASSERT_EQ(image.Width(), 2);
    ASSERT_EQ(image.Height(), 2);
    EXPECT_EQ(image.PixelAt(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.PixelAt(1, 0), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(image.PixelAt(0, 1), glm::u8vec4(0, 0, 255, 255));
    // White stays 255 beside an alpha of 128, so colours are not multiplied by alpha; if they
    // were, this would read about 128.
    EXPECT_EQ(image.PixelAt(1, 1), glm::u8vec4(255, 255, 255, 128));
    // 2 x 2 pixels of four bytes each.
    EXPECT_EQ(image.Pixels().size(), 16u);
}

TEST(ImageDecoder, PalettePngKeepsEachEntrysAlpha) {
    auto result = engine::DecodeImage(ReadBytes(FixtureRoot() / "UI/Palette.png"));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.image->PixelAt(0, 0), glm::u8vec4(255, 255, 0, 255));
    // Only the alpha is compared, as the colour of a fully transparent pixel does not show.
    EXPECT_EQ(result.image->PixelAt(1, 0).w, 0);
    EXPECT_EQ(result.image->PixelAt(2, 0), glm::u8vec4(255, 0, 255, 128));
}

TEST(ImageDecoder, JpegDecodesToItsColour) {
    auto result = engine::DecodeImage(Jpeg());
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.image->Width(), 16);
    EXPECT_EQ(result.image->Height(), 8);
    glm::ivec4 pixel(result.image->PixelAt(7, 3));
    // JPEG is lossy, so colours may drift by a few levels. It carries no alpha, so that channel
    // must be exactly 255.
    EXPECT_NEAR(pixel.x, 200, 6);
    EXPECT_NEAR(pixel.y, 40, 6);
    EXPECT_NEAR(pixel.z, 90, 6);
    EXPECT_EQ(pixel.w, 255);
}

// The BMP is a properly encoded image, so it must be turned away for its format and not for
// damage. Empty input has a message of its own.
TEST(ImageDecoder, RejectsOtherFormatsAndNonImages) {
    const std::string text = "<html>404</html>";
    // The signature is followed by a width and height of 1, low byte first.
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "no image data"},
        {"text", {text.begin(), text.end()}, "not a PNG or JPEG"},
        {"gif", gif, "not a PNG or JPEG"},
        {"bmp", imagetest::EncodeSolid(Encoding::Bmp, 4, 4, {1, 2, 3, 255}), "not a PNG or JPEG"},
    };
    for (const auto& c : cases) {
        auto result = engine::DecodeImage(c.bytes);
        EXPECT_FALSE(result) << c.name;
        EXPECT_THAT(result.error, HasSubstr(c.error)) << c.name;
    }
}

TEST(ImageDecoder, CutOffOrDamagedDataFails) {
    const auto png = Quad();
    const auto jpeg = Jpeg();
    auto damagedPng = png;
    damagedPng[0x30] ^= 0x5A;  // inside the compressed pixels: the chunk check fails
    auto damagedJpeg = jpeg;
    damagedJpeg[5] = 1;  // the first segment's length runs into the next one
    // The cuts follow the file layouts. A PNG signature is 8 bytes, and 20 bytes end after the
    // width but before the height. The closing PNG chunk is 12 bytes: length, type and checksum
    // with no data. The JPEG end marker is 2 bytes.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"png signature only", Cut(png, 8)},
        {"png inside header", Cut(png, 20)},
        {"png inside pixels", Cut(png, 0x30)},
        {"png without end chunk", Cut(png, png.size() - 12)},
        {"png damaged pixels", damagedPng},
        {"jpeg marker only", Cut(jpeg, 3)},
        {"jpeg inside headers", Cut(jpeg, 100)},
        {"jpeg inside scan", Cut(jpeg, jpeg.size() / 2 + 200)},
        {"jpeg without end marker", Cut(jpeg, jpeg.size() - 2)},
        {"jpeg damaged segments", damagedJpeg},
    };
    for (const auto& c : cases) {
        auto result = engine::DecodeImage(c.bytes);
        EXPECT_FALSE(result) << c.name;
        // The wording may differ from case to case, so only the presence of a message is required.
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
}

TEST(ImageDecoder, LimitsAreCheckedBeforeDecoding) {
    const auto png = Quad();
    const auto jpeg = Jpeg();
    // A file that claims 60000 x 60000 pixels.
    auto bomb = png;
    // A PNG header holds the width in bytes 16 to 19 and the height in 20 to 23, high byte first:
    // 0x0000EA60 is 60000. The header's checksum is left as it was, so getting the size message
    // shows that the limit is tested before the checksum.
    bomb[16] = bomb[20] = 0;
    bomb[17] = bomb[21] = 0;
    bomb[18] = bomb[22] = 0xEA;
    bomb[19] = bomb[23] = 0x60;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // Bytes come first, then pixels. Each case trips one limit by the smallest step, such as
        // 127 allowed for 16 x 8 = 128 pixels; the claimed size runs into the defaults.
        engine::ImageLimits limits;
        const char* error;
    } cases[] = {
        {"png bytes", png, {png.size() - 1, 1000}, "bytes is over the limit"},
        {"png pixels", png, {1000, 3}, "2x2 pixels is over the limit of 3"},
        {"jpeg pixels", jpeg, {1u << 20, 16 * 8 - 1}, "16x8 pixels is over the limit"},
        {"claimed size", bomb, {}, "60000x60000 pixels is over the limit"},
    };
    for (const auto& c : cases) {
        auto result = engine::DecodeImage(c.bytes, c.limits);
        EXPECT_FALSE(result) << c.name;
        EXPECT_THAT(result.error, HasSubstr(c.error)) << c.name;
    }
    // Exactly at the limits is fine.
    EXPECT_TRUE(engine::DecodeImage(png, {png.size(), 4}));
}

TEST(ImageDecoder, FilesReportTheirPath) {
    auto good = engine::LoadImageFile(FixtureRoot() / "UI/Quad.png");
    ASSERT_TRUE(good) << good.error;
    EXPECT_EQ(good.image->Width(), 2);

    // Bad content and a failed read must both name the file, since the caller gets nothing else to
    // trace it by.
    for (const char* name : {"UI/Broken.png", "UI/NoSuchFile.png"}) {
        auto bad = engine::LoadImageFile(FixtureRoot() / name);
        EXPECT_FALSE(bad);
        EXPECT_THAT(bad.error, HasSubstr(name));
    }
    // Four pixels fit within 100, so only the limit of 10 bytes can be what refuses this file.
    auto tooBig = engine::LoadImageFile(FixtureRoot() / "UI/Quad.png", {10, 100});
    EXPECT_THAT(tooBig.error, HasSubstr("over the limit"));
}

TEST(ImageHeader, ReadsDeclaredSizesWithoutDecoding) {
    std::string error;
    auto png = engine::ReadImageHeader(Quad(), error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->format, engine::ImageFormat::Png);
    EXPECT_EQ(png->width, 2);
    // A JPEG keeps its size in a frame header behind segments of varying length, height before
    // width, so the reader has to walk to it and keep the two apart.
    auto jpeg = engine::ReadImageHeader(Jpeg(), error);
    ASSERT_TRUE(jpeg) << error;
    EXPECT_EQ(jpeg->format, engine::ImageFormat::Jpeg);
    EXPECT_EQ(jpeg->width, 16);
    EXPECT_EQ(jpeg->height, 8);
}

}  // namespace
