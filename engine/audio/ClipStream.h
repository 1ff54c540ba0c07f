#pragma once
// A long clip read from its file a block at a time and converted to the
// mixer's rate as it plays, so a loop of half a minute costs a few kilobytes
// instead of its decoded length. Opened on the main thread (the file, its
// header already read); read by the mixer's thread alone from then on. A loop
// runs on through its seam without a break: the resampler sees the loop's end
// followed by its start.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/WaveHeader.h"

struct SDL_RWops;
struct _SDL_AudioStream;

namespace engine {

class ClipStream {
public:
    // Nullptr, with the reason in error, when the file cannot be opened or the
    // header is not one the reader plays (WaveHeader::Streamable).
    static std::unique_ptr<ClipStream> Open(const std::filesystem::path& file, const WaveHeader& wave,
                                            int rate, bool loop, std::string& error);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    int Channels() const { return wave.channels; }
    // Up to frames frames at the mixer's rate, interleaved in the clip's
    // channels; fewer only once a clip that does not loop has ended (or its
    // file stops giving data).
    size_t Read(int16_t* out, size_t frames);

private:
    ClipStream(SDL_RWops* rw, _SDL_AudioStream* stream, const WaveHeader& wave, bool loop);
    // One block of the file into the converter; false once nothing more will come.
    bool Feed();

    SDL_RWops* rw;
    _SDL_AudioStream* converter;
    WaveHeader wave;
    bool loop;
    uint64_t left;             // bytes of this pass still in the file
    bool fedThisPass = false;  // a loop whose file went empty must not spin
    bool ended = false;
    std::vector<unsigned char> block;
};

}  // namespace engine
