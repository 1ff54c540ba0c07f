/*
 * Reads a WAV's sample data in blocks and resamples it on demand. Open checks the header, seeks to
 * the data and builds the converter; Read drains the converter and calls Feed for another block
 * whenever less than one frame is ready. A loop rewinds the file without flushing the converter.
 * Only Open reports errors; a later failure simply ends the stream.
 */
#include "engine/audio/ClipStream.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {
namespace {
// About 90 ms of a 22 kHz mono loop per read: a read every few mixer callbacks.
constexpr size_t BlockBytes = 4096;
}  // namespace

std::unique_ptr<ClipStream> ClipStream::Open(const std::filesystem::path& file, const WaveHeader& wave,
                                             int rate, bool loop, std::string& error) {
    if (!wave.Streamable() || rate <= 0) {
        error = "not a 16-bit PCM WAV of one or two channels";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    if (SDL_RWseek(rw, static_cast<Sint64>(wave.dataOffset), RW_SEEK_SET) < 0) {
        error = SDL_GetError();
        SDL_RWclose(rw);
        return nullptr;
    }
    // Only the rate changes here; the channel count stays the clip's own.
    SDL_AudioStream* converter =
        SDL_NewAudioStream(AUDIO_S16LSB, wave.channels, wave.rate, AUDIO_S16SYS, wave.channels, rate);
    if (!converter) {
        error = SDL_GetError();
        SDL_RWclose(rw);
        return nullptr;
    }
    // From here the stream owns the file and the converter; each failure above closes what was
    // already open.
    return std::unique_ptr<ClipStream>(new ClipStream(rw, converter, wave, loop));
}

ClipStream::ClipStream(SDL_RWops* rw, _SDL_AudioStream* converter, const WaveHeader& wave, bool loop)
    : rw(rw), converter(converter), wave(wave), loop(loop), left(wave.dataBytes), block(BlockBytes) {}

ClipStream::~ClipStream() {
    SDL_FreeAudioStream(converter);
    SDL_RWclose(rw);
}

bool ClipStream::Feed() {
    if (left == 0) {
        // A pass that fed nothing would do the same after another rewind, so the loop ends here.
        if (!loop || !fedThisPass) return false;
        if (SDL_RWseek(rw, static_cast<Sint64>(wave.dataOffset), RW_SEEK_SET) < 0) return false;
        left = wave.dataBytes;
        fedThisPass = false;
    }
    const size_t frameBytes = static_cast<size_t>(wave.FrameBytes());
    size_t want = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
    // Only whole frames are read. With 4-byte frames and 10 bytes left, 8 are read; the last 2
    // then round down to 0 and end the pass.
    want -= want % frameBytes;
    const size_t got = want > 0 ? SDL_RWread(rw, block.data(), 1, want) : 0;
    const size_t whole = got - got % frameBytes;
    if (whole == 0) {
        left = 0;  // the file ends before its header said
        // Recurses one level at most: the inner call rewinds and clears fedThisPass, so a second
        // empty read returns false.
        return loop && fedThisPass && Feed();
    }
    left -= std::min<uint64_t>(left, got);
    fedThisPass = true;
    return SDL_AudioStreamPut(converter, block.data(), static_cast<int>(whole)) == 0;
}

size_t ClipStream::Read(int16_t* out, size_t frames) {
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(wave.channels);
    size_t done = 0;
    while (done < frames) {
        if (SDL_AudioStreamAvailable(converter) >= static_cast<int>(frameBytes)) {
            const int got = SDL_AudioStreamGet(converter, out + done * static_cast<size_t>(wave.channels),
                                               static_cast<int>((frames - done) * frameBytes));
            if (got <= 0) break;
            done += static_cast<size_t>(got) / frameBytes;
            continue;
        }
        // Checked after the converter, so the flushed tail is drained before the loop stops.
        if (ended) break;
        if (!Feed()) {
            // What the resampler still holds back comes out with the flush.
            SDL_AudioStreamFlush(converter);
            // Stays set, so later calls never feed a flushed converter.
            ended = true;
        }
    }
    return done;
}

}  // namespace engine
