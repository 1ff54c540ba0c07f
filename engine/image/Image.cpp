/*
 * Holds the pixel storage of an image and stamps each change with a fresh number from one
 * process-wide counter. Creating, editing and moving from an image all draw a number; copying does
 * not, as a copy has the same pixels.
 */
#include "engine/image/Image.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
// Images are decoded on worker threads as well as the main thread.
std::atomic<uint64_t> nextVersion{1};

uint64_t NewVersion() {
    // Relaxed order is enough: the numbers need only be distinct, and they do not publish any
    // other data between threads.
    return nextVersion.fetch_add(1, std::memory_order_relaxed);
}

size_t ByteCount(int width, int height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("image size " + std::to_string(width) + "x" + std::to_string(height));
    }
    // Widened before multiplying: 30000x30000 needs 3,600,000,000 bytes, more than an int holds.
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
}  // namespace

Image::Image() : version(NewVersion()) {}

Image::Image(int w, int h) : width(w), height(h), pixels(ByteCount(w, h), 0), version(NewVersion()) {}

Image::Image(int w, int h, std::vector<uint8_t> rgba) : width(w), height(h), version(NewVersion()) {
    if (rgba.size() != ByteCount(w, h)) {
        throw std::invalid_argument("image " + std::to_string(w) + "x" + std::to_string(h) + " needs " +
                                    std::to_string(ByteCount(w, h)) + " bytes, got " +
                                    std::to_string(rgba.size()));
    }
    pixels = std::move(rgba);
}

// The version travels with the pixels, so a texture cached for them stays valid. The source is now
// a different, empty picture and takes a new number.
Image::Image(Image&& other) noexcept
    : width(other.width), height(other.height), pixels(std::move(other.pixels)), version(other.version) {
    other.width = 0;
    other.height = 0;
    other.pixels.clear();
    other.Touch();
}

Image& Image::operator=(Image&& other) noexcept {
    // Without this test, assigning an image to itself would empty it.
    if (this != &other) {
        width = other.width;
        height = other.height;
        pixels = std::move(other.pixels);
        version = other.version;
        other.width = 0;
        other.height = 0;
        other.pixels.clear();
        other.Touch();
    }
    return *this;
}

glm::u8vec4 Image::PixelAt(int x, int y) const {
    if (!Contains(x, y)) return glm::u8vec4(0);
    const uint8_t* p = pixels.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 rgba) {
    // Returns before Touch, so an ignored write does not change the version.
    if (!Contains(x, y)) return;
    uint8_t* p = pixels.data() + Offset(x, y);
    p[0] = rgba.x;
    p[1] = rgba.y;
    p[2] = rgba.z;
    p[3] = rgba.w;
    Touch();
}

std::span<uint8_t> Image::EditPixels() {
    Touch();
    return pixels;
}

void Image::Touch() {
    version = NewVersion();
}

}  // namespace engine
