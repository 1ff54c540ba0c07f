#pragma once
// What an encoded image claims to be, read from its first bytes without
// decoding it, so size limits are checked before any pixel memory is taken.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
};

// By signature only.
ImageFormat DetectImageFormat(std::span<const uint8_t> bytes);
const char* ImageFormatName(ImageFormat format);

// Format and declared size of a PNG or JPEG. On failure (another format, a
// damaged or cut-off header, a JPEG without its end marker) sets `error`.
std::optional<ImageHeader> ReadImageHeader(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
