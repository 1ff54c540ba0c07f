#pragma once
// An RGBA8 picture in memory: 4 bytes per pixel (R, G, B, A), rows top first,
// no padding between rows. Decoders, sprites and the renderer share it.
//
// Version() changes whenever the pixels change and is unique across every
// image of the process, so a texture cache that stores the version it uploaded
// never mistakes one image, or one state of an image, for another.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Image {
public:
    Image();
    // Transparent black; negative sizes throw std::invalid_argument.
    Image(int width, int height);
    // Takes the pixels as they are; throws std::invalid_argument unless there
    // are exactly width * height * 4 bytes.
    Image(int width, int height, std::vector<uint8_t> rgba);

    Image(const Image&) = default;
    Image& operator=(const Image&) = default;
    // A moved-from image is empty (0 x 0), never half-valid.
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // Byte offset of pixel (x, y) in Pixels().
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * width + x) * 4; }

    // Out of range reads give transparent black; out of range writes are ignored.
    glm::u8vec4 PixelAt(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 rgba);
    // For bulk edits. The version moves on when the span is taken, so take a
    // fresh span for every batch of edits the renderer should see.
    std::span<uint8_t> EditPixels();

    uint64_t Version() const { return version; }

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void Touch();

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint64_t version;
};

}  // namespace engine
