#include "engine/image/ImageHeader.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
constexpr std::array<uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the IHDR chunk: length, type, width, height.
constexpr size_t PngHeaderBytes = 24;
// Length, type and checksum around each chunk's data.
constexpr size_t PngChunkOverhead = 12;
constexpr uint8_t JpegMarker = 0xFF;
constexpr uint8_t JpegStartOfImage = 0xD8;
constexpr uint8_t JpegEndOfImage = 0xD9;
constexpr uint8_t JpegStartOfScan = 0xDA;

uint32_t ReadBig32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
int ReadBig16(const uint8_t* p) {
    return (p[0] << 8) | p[1];
}

// Start-of-frame markers carry the size; C4, C8 and CC share the range but are other segments.
bool IsStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}
// Markers without a length field.
bool IsStandalone(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

std::optional<ImageHeader> ReadPng(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < PngHeaderBytes || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        error = "PNG header is cut off or damaged";
        return std::nullopt;
    }
    uint32_t width = ReadBig32(bytes.data() + 16);
    uint32_t height = ReadBig32(bytes.data() + 20);
    // PNG sizes are at most 2^31 - 1; zero is not allowed.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        error = "PNG header has an invalid size";
        return std::nullopt;
    }
    // Decoders stop once the pixels are complete, so a file cut off after
    // them would pass; walk the chunks to the end chunk instead.
    size_t pos = PngSignature.size();
    while (true) {
        if (pos + PngChunkOverhead > bytes.size()) {
            error = "PNG data is cut off (no end chunk)";
            return std::nullopt;
        }
        const size_t length = ReadBig32(bytes.data() + pos);
        if (std::equal(bytes.begin() + pos + 4, bytes.begin() + pos + 8, "IEND")) break;
        if (length > bytes.size() - pos - PngChunkOverhead) {
            error = "PNG data is cut off";
            return std::nullopt;
        }
        pos += PngChunkOverhead + length;
    }
    return ImageHeader{ImageFormat::Png, static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageHeader> ReadJpeg(std::span<const uint8_t> bytes, std::string& error) {
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    std::optional<ImageHeader> header;
    size_t pos = 2;
    while (true) {
        if (pos + 2 > size) {
            error = "JPEG data is cut off before its image data";
            return std::nullopt;
        }
        if (data[pos] != JpegMarker) {
            error = "JPEG segments are damaged";
            return std::nullopt;
        }
        const uint8_t marker = data[pos + 1];
        if (marker == JpegMarker) {  // fill byte
            ++pos;
            continue;
        }
        if (IsStandalone(marker)) {
            pos += 2;
            continue;
        }
        if (marker == JpegEndOfImage || pos + 4 > size) {
            error = "JPEG data is cut off before its image data";
            return std::nullopt;
        }
        const size_t length = static_cast<size_t>(ReadBig16(data + pos + 2));
        if (length < 2 || pos + 2 + length > size) {
            error = "JPEG segments are damaged or cut off";
            return std::nullopt;
        }
        if (IsStartOfFrame(marker)) {
            // length, precision, height, width
            if (length < 8) {
                error = "JPEG frame header is damaged";
                return std::nullopt;
            }
            const int height = ReadBig16(data + pos + 5);
            const int width = ReadBig16(data + pos + 7);
            if (width == 0 || height == 0) {
                error = "JPEG frame header has no size";
                return std::nullopt;
            }
            header = ImageHeader{ImageFormat::Jpeg, width, height};
        }
        if (marker == JpegStartOfScan) {
            if (!header) {
                error = "JPEG image data comes before its frame header";
                return std::nullopt;
            }
            pos += 2 + length;
            break;
        }
        pos += 2 + length;
    }
    // Decoders pad a cut-off scan with grey instead of failing, so insist on
    // the end marker. Inside scan data 0xFF is always followed by 0x00 or a
    // restart marker, so the first FF D9 after the scan starts is the real end.
    const std::array<uint8_t, 2> end = {JpegMarker, JpegEndOfImage};
    if (std::search(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end(), end.begin(), end.end()) ==
        bytes.end()) {
        error = "JPEG data is cut off (no end marker)";
        return std::nullopt;
    }
    return header;
}
}  // namespace

ImageFormat DetectImageFormat(std::span<const uint8_t> bytes) {
    if (bytes.size() >= PngSignature.size() &&
        std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin())) {
        return ImageFormat::Png;
    }
    if (bytes.size() >= 3 && bytes[0] == JpegMarker && bytes[1] == JpegStartOfImage &&
        bytes[2] == JpegMarker) {
        return ImageFormat::Jpeg;
    }
    return ImageFormat::Unknown;
}

const char* ImageFormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png:
            return "PNG";
        case ImageFormat::Jpeg:
            return "JPEG";
        case ImageFormat::Unknown:
            break;
    }
    return "unknown";
}

std::optional<ImageHeader> ReadImageHeader(std::span<const uint8_t> bytes, std::string& error) {
    switch (DetectImageFormat(bytes)) {
        case ImageFormat::Png:
            return ReadPng(bytes, error);
        case ImageFormat::Jpeg:
            return ReadJpeg(bytes, error);
        case ImageFormat::Unknown:
            break;
    }
    error = "not a PNG or JPEG image";
    return std::nullopt;
}

}  // namespace engine
