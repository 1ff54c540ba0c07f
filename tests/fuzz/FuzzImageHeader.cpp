// The image header reader: any bytes give a PNG or JPEG header with a sane
// size, or a reason.
#include <span>
#include <string>

#include "engine/image/ImageHeader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"

int FuzzImageHeader(const uint8_t* data, size_t size) {
    std::string error;
    auto header = engine::ReadImageHeader(std::span<const uint8_t>(data, size), error);
    if (!header) {
        if (error.empty()) fuzz::Fail("a refused header without a reason");
        return 0;
    }
    if (header->format == engine::ImageFormat::Unknown) fuzz::Fail("a header of no known format");
    if (header->width <= 0 || header->height <= 0) fuzz::Fail("a header of an empty picture");
    if (engine::DetectImageFormat(std::span<const uint8_t>(data, size)) != header->format)
        fuzz::Fail("a header whose format disagrees with the signature");
    return 0;
}
