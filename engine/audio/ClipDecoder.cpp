/*
 * Reads a sound file in one of two ways, depending on whether the mixer is open. If it is, the
 * file becomes a chunk in the device format and the length follows from the converted bytes; if
 * not, SDL's WAV reader supplies the length and the samples are dropped. Either way a failure is
 * reported in error, with no chunk and length 0.
 */
#include "engine/audio/ClipDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace engine {
namespace {

double SecondsOf(Uint32 bytes, int frequency, Uint16 format, int channels) {
    // For 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz are 44100
    // frames, or 1 second.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frameBytes <= 0 || frequency <= 0) return 0.0;
    // Whole frames only: a trailing partial frame does not play.
    const Uint32 frames = bytes / static_cast<Uint32>(frameBytes);
    return static_cast<double>(frames) / frequency;
}

DecodedClip DecodeForMixer(const std::filesystem::path& file, int frequency, Uint16 format, int channels) {
    DecodedClip out;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        out.error = SDL_GetError();
        return out;
    }
    // Closed here, not by the loader: some of its error paths forget to.
    out.chunk.reset(Mix_LoadWAV_RW(rw, 0));
    // The message is copied before the file is closed, since closing could replace it.
    if (!out.chunk) out.error = Mix_GetError();
    SDL_RWclose(rw);
    if (!out.chunk) return out;
    out.length = SecondsOf(out.chunk->alen, frequency, format, channels);
    return out;
}

DecodedClip MeasureWave(const std::filesystem::path& file) {
    DecodedClip out;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        out.error = SDL_GetError();
        return out;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(rw, 0, &spec, &buffer, &bytes)) {
        out.error = std::string(SDL_GetError()) + " (without an audio device only WAV files can be read)";
        SDL_RWclose(rw);
        return out;
    }
    SDL_RWclose(rw);
    out.length = SecondsOf(bytes, spec.freq, spec.format, spec.channels);
    // SDL allocated the buffer, so SDL must free it; only the byte count was needed.
    SDL_FreeWAV(buffer);
    return out;
}

}  // namespace

DecodedClip DecodeClipFile(const std::filesystem::path& file) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns how often the mixer has been opened, so 0 means closed.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0)
        return DecodeForMixer(file, frequency, format, channels);
    return MeasureWave(file);
}

}  // namespace engine
