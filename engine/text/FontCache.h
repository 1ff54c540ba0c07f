#pragma once
// One font file, opened at each pixel size that text asks for. The file is
// read into memory once and every size opens from that copy. Only the sizes
// used last stay open (text tends to use a handful; best fit tries a few
// more); the metrics of a size outlive its closing. Main thread only.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct FontMetrics {
    int pixelSize = 0;
    int ascent = 0;      // baseline up to the top of the tallest glyphs
    int descent = 0;     // baseline down to the bottom of the lowest glyphs (positive)
    int lineHeight = 0;  // baseline to baseline at line spacing 1
};

// TTF_Init once for all users; TTF_Quit when the last one goes.
class TtfLibrary {
public:
    // nullptr (with the reason in `error`) when SDL2_ttf cannot start.
    static std::shared_ptr<TtfLibrary> Acquire(std::string& error);

    class Key {
        friend class TtfLibrary;
        Key() = default;
    };
    explicit TtfLibrary(Key) {}
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

class FontCache {
public:
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;
    static constexpr size_t DefaultOpenSizes = 8;

    // nullptr (with the reason in `error`) when the file cannot be read or is
    // not a font SDL2_ttf can open.
    static std::unique_ptr<FontCache> Open(const std::filesystem::path& file, int faceIndex,
                                           std::string& error, size_t maxOpenSizes = DefaultOpenSizes);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at a pixel size (clamped to the limits); nullptr when it fails to open.
    TTF_Font* Get(int pixelSize);
    std::optional<FontMetrics> Metrics(int pixelSize);
    static int ClampSize(int pixelSize);

    const std::filesystem::path& File() const { return file; }
    int FaceIndex() const { return faceIndex; }
    // The file is mapped, not copied into memory.
    bool Mapped() const { return mapping.at != nullptr; }
    // How many times a size was opened (a closed size opens again when used).
    uint64_t OpenCount() const { return openCount; }

private:
    struct Closer {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    struct OpenFont {
        int size;
        std::unique_ptr<TTF_Font, Closer> font;
    };

    FontCache() = default;
    TTF_Font* OpenSize(int pixelSize);

    std::shared_ptr<TtfLibrary> library;  // first member: fonts close before TTF_Quit
    std::filesystem::path file;
    int faceIndex = 0;
    size_t maxOpenSizes = DefaultOpenSizes;
    // The file mapped where the system can (only the pages FreeType reads are resident: a
    // CJK font is megabytes of glyphs a Latin screen never touches), else read whole.
    struct Mapping {
        void* at = nullptr;
        size_t size = 0;
        Mapping() = default;
        Mapping(const Mapping&) = delete;
        Mapping& operator=(const Mapping&) = delete;
        ~Mapping();
    };
    bool MapFile();
    const uint8_t* Bytes() const {
        return mapping.at ? static_cast<const uint8_t*>(mapping.at) : data.data();
    }
    size_t ByteCount() const { return mapping.at ? mapping.size : data.size(); }

    Mapping mapping;  // before the open fonts: they close first
    std::vector<uint8_t> data;
    std::list<OpenFont> open;  // most recently used first
    std::unordered_map<int, FontMetrics> metrics;
    uint64_t openCount = 0;
};

}  // namespace engine
