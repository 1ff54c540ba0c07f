/*
 * Encodes an image as PNG bytes in memory and, for saving, puts those bytes on disk by way of a
 * side file. EncodePng wraps the pixels in an SDL surface and lets SDL_image write into a stream
 * backed by a local vector. SavePng calls it before opening a file, so a failed encode leaves the
 * disk untouched.
 */
#include "engine/image/PngWriter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/image/SdlImageLibrary.h"

namespace engine {
namespace {

// An SDL stream that appends everything written to a byte vector.
struct VectorStream {
    // The stream keeps a plain pointer to `target`, so the vector must stay alive and in place
    // until the stream is closed.
    static SDL_RWops* Open(std::vector<uint8_t>& target) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &target;
        rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(Target(self).size()); };
        rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
            // Only "where am I" is supported; the encoder never rewinds.
            if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) {
                // Writes only append, so the current position and the end are the same: after 100
                // bytes both queries give 100.
                return static_cast<Sint64>(Target(self).size());
            }
            return SDL_SetError("seeking is not supported");
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
            const auto* bytes = static_cast<const uint8_t*>(data);
            Target(self).insert(Target(self).end(), bytes, bytes + size * count);
            // SDL2 expects the number of items written, not of bytes.
            return count;
        };
        // Frees the stream object alone; the collected bytes stay with the vector's owner.
        rw->close = [](SDL_RWops* self) -> int {
            SDL_FreeRW(self);
            return 0;
        };
        return rw;
    }
    static std::vector<uint8_t>& Target(SDL_RWops* rw) {
        return *static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    }
};

}  // namespace

std::optional<std::vector<uint8_t>> EncodePng(const Image& image) {
    if (image.Empty()) {
        Log::Error("Cannot encode an empty image as PNG");
        return std::nullopt;
    }
    detail::EnsureSdlImageReady();
    // The surface only borrows the pixels; the encoder does not write to them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Pixels().data()), image.Width(),
                                           image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Cannot encode PNG: ") + SDL_GetError());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    SDL_RWops* rw = VectorStream::Open(bytes);
    // The 1 tells SDL_image to close the stream, which runs the close callback above, so `rw` must
    // not be freed here.
    const bool ok = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Error(std::string("Cannot encode PNG: ") + IMG_GetError());
        return std::nullopt;
    }
    return bytes;
}

bool SavePng(const Image& image, const std::filesystem::path& file) {
    auto bytes = EncodePng(image);
    if (!bytes) {
        Log::Error("PNG not saved: " + file.string());
        return false;
    }
    // "shot.png" is first written as "shot.png.partial" in the same directory, so the rename below
    // stays within one file system.
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Closing flushes buffered data, so a full disk may only show up here. The check comes
        // afterwards and catches failed opens and writes too.
        out.close();
        if (!out) {
            Log::Error("Cannot write PNG file " + file.string());
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        Log::Error("Cannot write PNG file " + file.string() + ": " + ec.message());
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace engine
