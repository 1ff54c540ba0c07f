/*
 * Round-trips small generated pictures through the PNG encoder and the image decoder, once in
 * memory and once through a file, and compares the raw pixel bytes. The failure half checks that a
 * refused save returns false and that a bad path shows up in the log.
 */
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/PngWriter.h"

namespace {

engine::Image Gradient(int w, int h) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The factors keep each channel within a byte: at 4 x 4 alpha falls to 255 - 3 * 3 *
            // 10 = 165, so the round trip also covers partly transparent pixels.
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), 7,
                            static_cast<uint8_t>(255 - x * y * 10)});
        }
    }
    return image;
}

TEST(PngWriter, EncodedBytesDecodeToTheSamePixels) {
    const engine::Image original = Gradient(5, 3);
    auto bytes = engine::EncodePng(original);
    ASSERT_TRUE(bytes.has_value());
    auto decoded = engine::DecodeImage(*bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.image->Width(), 5);
    EXPECT_EQ(decoded.image->Height(), 3);
    EXPECT_EQ(decoded.image->Pixels(), original.Pixels());
}

TEST(PngWriter, SavesAFileAndReportsFailures) {
    const auto dir = imagetest::ScratchDir();
    const engine::Image original = Gradient(4, 4);
    ASSERT_TRUE(engine::SavePng(original, dir / "shot.png"));
    auto loaded = engine::LoadImageFile(dir / "shot.png");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.image->Pixels(), original.Pixels());
    // A successful save must leave no .partial file beside the result.
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.partial"));

    imagetest::LogCapture log;
    EXPECT_FALSE(engine::SavePng(engine::Image(), dir / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    EXPECT_FALSE(engine::SavePng(original, dir / "no-such-dir" / "shot.png"));
    EXPECT_TRUE(log.Contains("no-such-dir"));
}

}  // namespace
