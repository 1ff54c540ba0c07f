#pragma once
// PNG and JPEG decoding into RGBA8 images. Other formats, cut-off or damaged
// data and data over the limits give an error text, never a crash. Safe to
// call from worker threads.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/image/Image.h"

namespace engine {

struct ImageLimits {
    size_t maxBytes = 16u * 1024 * 1024;  // encoded size
    int64_t maxPixels = 4096 * 4096;      // width * height, checked before decoding
};

struct ImageResult {
    std::shared_ptr<Image> image;  // null on failure
    std::string error;             // why it failed; empty on success
    explicit operator bool() const { return image != nullptr; }
};

ImageResult DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {});
// The error text names the file.
ImageResult LoadImageFile(const std::filesystem::path& file, const ImageLimits& limits = {});

}  // namespace engine
