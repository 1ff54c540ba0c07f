#include "engine/audio/ClipDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

struct WaveData {
    SDL_AudioSpec layout{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    ~WaveData() { SDL_FreeWAV(buffer); }
};

bool LoadWave(const std::filesystem::path& file, WaveData& wave, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = SDL_LoadWAV_RW(rw, 0, &wave.layout, &wave.buffer, &wave.bytes) != nullptr;
    if (!ok) error = SDL_GetError();
    SDL_RWclose(rw);
    return ok;
}

// 16-bit at the mixer's rate, mono or stereo as the source (more channels are mixed down). SDL's
// converter in one pass, as the mixer's loader used it: its audio stream drops the last of what
// its resampler holds back when flushed.
std::shared_ptr<const ClipSamples> ConvertWave(const WaveData& wave, int rate, std::string& error) {
    const int channels = std::min<int>(wave.layout.channels, 2);
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, wave.layout.format, wave.layout.channels, wave.layout.freq,
                                         AUDIO_S16SYS, channels, rate);
    if (needed < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The converter works in place and needs room for its widest stage; only the result is kept.
    std::vector<Uint8> work(static_cast<size_t>(wave.bytes) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), wave.buffer, wave.bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(wave.bytes);
    size_t bytes = wave.bytes;
    if (needed > 0) {
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        bytes = static_cast<size_t>(cvt.len_cvt);
    }
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
    std::vector<int16_t> pcm((bytes / frameBytes) * static_cast<size_t>(channels));
    std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
    return std::make_shared<const ClipSamples>(rate, channels, std::move(pcm));
}

// Formats SDL cannot read itself (OGG): the mixer's loader, already in the device's format.
std::shared_ptr<const ClipSamples> LoadThroughMixer(const std::filesystem::path& file,
                                                    const MixerFormat& mixer, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // Closed here, not by the loader: some of its error paths forget to.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    // The device runs 16-bit (the master bus checks it); keep at most its first two channels.
    const size_t deviceChannels = static_cast<size_t>(std::max(1, mixer.channels));
    const size_t channels = std::min<size_t>(deviceChannels, 2);
    const size_t frames = chunk->alen / (sizeof(int16_t) * deviceChannels);
    std::vector<int16_t> pcm(frames * channels);
    const auto* in = reinterpret_cast<const int16_t*>(chunk->abuf);
    for (size_t f = 0; f < frames; ++f)
        std::memcpy(&pcm[f * channels], &in[f * deviceChannels], channels * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return std::make_shared<const ClipSamples>(mixer.rate, static_cast<int>(channels), std::move(pcm));
}

}  // namespace

MixerFormat OpenMixerFormat() {
    MixerFormat out;
    Uint16 format = 0;
    if (Mix_QuerySpec(&out.rate, &format, &out.channels) == 0) return {};
    return out;
}

DecodedClip DecodeClipFile(const std::filesystem::path& file) {
    DecodedClip out;
    const MixerFormat mixer = OpenMixerFormat();
    WaveData wave;
    std::string waveError;
    if (LoadWave(file, wave, waveError)) {
        if (mixer.rate <= 0) {
            out.length = SecondsOf(wave.bytes, wave.layout.freq, wave.layout.format, wave.layout.channels);
            return out;
        }
        out.samples = ConvertWave(wave, mixer.rate, out.error);
    } else if (mixer.rate <= 0) {
        out.error = waveError + " (without an audio device only WAV files can be read)";
        return out;
    } else {
        out.samples = LoadThroughMixer(file, mixer, out.error);
    }
    if (out.samples) out.length = static_cast<double>(out.samples->Frames()) / mixer.rate;
    return out;
}

}  // namespace engine
