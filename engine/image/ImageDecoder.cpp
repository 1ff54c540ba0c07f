/*
 * Turns PNG or JPEG bytes, from memory or a file, into an RGBA8 Image through SDL_image. The
 * checks run from cheap to costly: byte count, then the header's dimensions, then the real decode,
 * whose size must match the header. Failures come back as an ImageResult with no image and an
 * error text.
 */
#include "engine/image/ImageDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>
#include <fstream>

#include "engine/image/ImageHeader.h"
#include "engine/image/SdlImageLibrary.h"

namespace engine {
namespace {

ImageResult Fail(std::string error) {
    return ImageResult{nullptr, std::move(error)};
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Any decoded layout (palette, grey, 16-bit, colour key) becomes RGBA8.
ImageResult ToImage(SDL_Surface* decoded) {
    // Makes a new surface that is freed below; decoded still belongs to the caller. RGBA32 means
    // the byte order R, G, B, A on any platform.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return Fail(std::string("could not convert the image to RGBA: ") + SDL_GetError());
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Copies row by row because the surface's pitch may be larger than the row itself, while Image
    // has no padding. With width 3 and a pitch of 16, row 1 is read at byte 16 and written at byte
    // 12.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + y * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    rowBytes);
    }
    auto image = std::make_shared<Image>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return ImageResult{std::move(image), {}};
}

}  // namespace

ImageResult DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
    if (bytes.empty()) return Fail("no image data");
    // The INT_MAX bound keeps the cast for SDL_RWFromConstMem, which takes the size as an int,
    // from overflowing.
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<size_t>(INT_MAX)) {
        return Fail("image data of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                    std::to_string(limits.maxBytes) + " bytes");
    }
    std::string error;
    auto header = ReadImageHeader(bytes, error);
    if (!header) return Fail(error);
    // Checked on the header alone, so a small file that declares a huge picture is refused before
    // the decoder allocates for it. The product is 64-bit: 50000x50000 is 2,500,000,000, too much
    // for an int.
    if (static_cast<int64_t>(header->width) * header->height > limits.maxPixels) {
        return Fail("image of " + SizeText(header->width, header->height) + " pixels is over the limit of " +
                    std::to_string(limits.maxPixels) + " pixels");
    }

    detail::EnsureSdlImageReady();
    // Reads straight from the caller's bytes without a copy, so they must stay in place until the
    // decode is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Fail(std::string("could not read the image data: ") + SDL_GetError());
    SDL_Surface* decoded = header->format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The two loaders leave the stream open, so it is closed here whether or not they succeeded.
    SDL_RWclose(rw);
    if (!decoded) {
        return Fail(std::string("could not decode the ") + ImageFormatName(header->format) +
                    " image: " + IMG_GetError());
    }
    ImageResult result;
    if (decoded->w != header->width || decoded->h != header->height) {
        // The header walk and the decoder disagree: the data is not what it claims.
        result =
            Fail("decoded " + SizeText(decoded->w, decoded->h) + " pixels from a " +
                 ImageFormatName(header->format) + " header of " + SizeText(header->width, header->height));
    } else {
        result = ToImage(decoded);
    }
    // Reached on both the mismatch and the success path, since ToImage does not free its input.
    SDL_FreeSurface(decoded);
    return result;
}

ImageResult LoadImageFile(const std::filesystem::path& file, const ImageLimits& limits) {
    auto fail = [&file](const std::string& why) { return Fail(file.string() + ": " + why); };
    std::error_code ec;
    // The error_code form reports a missing or unreadable file through ec, where the other form
    // would throw.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot read the file (" + ec.message() + ")");
    // Refuse oversized files before reading them into memory.
    if (size > limits.maxBytes) {
        return fail("image data of " + std::to_string(size) + " bytes is over the limit of " +
                    std::to_string(limits.maxBytes) + " bytes");
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that has become shorter since its size was taken fails the read. An empty file passes
    // it and is refused by DecodeImage.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return fail("cannot read the file");
    }
    ImageResult result = DecodeImage(bytes, limits);
    // DecodeImage knows nothing of the file, so its message gets the path here, in the same form
    // as fail gives.
    if (!result) result.error = file.string() + ": " + result.error;
    return result;
}

}  // namespace engine
