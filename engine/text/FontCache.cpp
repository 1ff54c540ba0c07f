/*
 * Serves fonts of one file by pixel size. Open takes a share of the SDL2_ttf library, gets the
 * bytes by mapping or by a read through SDL, then tries a probe size through the same Get that
 * callers use. Get keeps the open fonts in order of last use and closes from the back, while
 * metrics go into a map that is never trimmed. The fonts read directly from the mapped or loaded
 * bytes, so these must stay in place while a font is open.
 */
#include "engine/text/FontCache.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace engine {
namespace {

// The size opened to check that a file is a usable font.
constexpr int ProbeSize = 16;

}  // namespace

std::shared_ptr<TtfLibrary> TtfLibrary::Acquire(std::string& error) {
    // Holds no share itself: once the last owner is gone, lock() gives null and the next call runs
    // TTF_Init again.
    static std::weak_ptr<TtfLibrary> current;
    if (auto library = current.lock()) return library;
    if (TTF_Init() != 0) {
        error = std::string("SDL2_ttf failed to start: ") + TTF_GetError();
        return nullptr;
    }
    auto library = std::make_shared<TtfLibrary>(Key{});
    current = library;
    return library;
}

TtfLibrary::~TtfLibrary() {
    TTF_Quit();
}

std::unique_ptr<FontCache> FontCache::Open(const std::filesystem::path& file, int faceIndex,
                                           std::string& error, size_t maxOpenSizes) {
    std::unique_ptr<FontCache> cache(new FontCache());
    cache->library = TtfLibrary::Acquire(error);
    if (!cache->library) return nullptr;
    cache->file = file;
    cache->faceIndex = std::max(faceIndex, 0);
    // With a limit of 0, Get would close the font it has just opened and return a dangling
    // pointer.
    cache->maxOpenSizes = std::max<size_t>(maxOpenSizes, 1);

    // Through SDL, when the file cannot be mapped, so that packaged assets on the phone read the
    // same way.
    if (!cache->MapFile()) {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!rw) {
            error = "cannot read font file " + file.string() + ": " + SDL_GetError();
            return nullptr;
        }
        const Sint64 size = SDL_RWsize(rw);
        if (size > 0) {
            cache->data.resize(static_cast<size_t>(size));
            // A short read drops everything, so it ends in the same error as an empty file below.
            if (SDL_RWread(rw, cache->data.data(), 1, cache->data.size()) != cache->data.size())
                cache->data.clear();
        }
        SDL_RWclose(rw);
    }
    if (cache->ByteCount() == 0) {
        error = "font file is empty or unreadable: " + file.string();
        return nullptr;
    }
    // The probe stays open as an ordinary entry and counts in OpenCount.
    if (!cache->Get(ProbeSize)) {
        error = "not a usable font: " + file.string() + " (" + TTF_GetError() + ")";
        return nullptr;
    }
    return cache;
}

FontCache::~FontCache() = default;

FontCache::Mapping::~Mapping() {
    if (at) munmap(at, size);
}

bool FontCache::MapFile() {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    void* at = MAP_FAILED;
    // mmap refuses a length of 0, and only a regular file has a size to rely on here.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        at = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping stays
    if (at == MAP_FAILED) return false;
    mapping.at = at;
    mapping.size = static_cast<size_t>(info.st_size);
    return true;
}

int FontCache::ClampSize(int pixelSize) {
    return std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
}

TTF_Font* FontCache::OpenSize(int pixelSize) {
    SDL_RWops* rw = SDL_RWFromConstMem(Bytes(), static_cast<int>(ByteCount()));
    if (!rw) return nullptr;
    // freesrc = 1: the font closes its view of the data.
    TTF_Font* font = TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex);
    if (!font) return nullptr;
    ++openCount;
    return font;
}

TTF_Font* FontCache::Get(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    auto it = std::find_if(open.begin(), open.end(), [&](const OpenFont& f) { return f.size == pixelSize; });
    if (it != open.end()) {
        // Moves the list node without reopening the font, so pointers to it stay valid.
        open.splice(open.begin(), open, it);
        return open.front().font.get();
    }
    TTF_Font* font = OpenSize(pixelSize);
    if (!font) return nullptr;
    open.push_front({pixelSize, std::unique_ptr<TTF_Font, Closer>(font)});
    // The cache owns what it returns: a later Get of another size may close it. With a limit of 2
    // and sizes 20 and 16 open, asking for 24 closes 16.
    while (open.size() > maxOpenSizes)
        open.pop_back();
    if (!metrics.contains(pixelSize)) {
        FontMetrics m;
        m.pixelSize = pixelSize;
        m.ascent = TTF_FontAscent(font);
        // SDL2_ttf gives the descent as a negative number. An ascent of 15, a descent of -4 and a
        // line skip of 18 give a line height of 19.
        m.descent = -TTF_FontDescent(font);
        m.lineHeight = std::max(TTF_FontLineSkip(font), m.ascent + m.descent);
        metrics.emplace(pixelSize, m);
    }
    return font;
}

std::optional<FontMetrics> FontCache::Metrics(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    if (auto it = metrics.find(pixelSize); it != metrics.end()) return it->second;
    if (!Get(pixelSize)) return std::nullopt;
    // A successful Get has stored the metrics under this same clamped size, so at() finds them.
    return metrics.at(pixelSize);
}

}  // namespace engine
