/*
 * Brings up SDL audio and the mixer, then puts the master limiter on the mixer's output. The
 * constructor calls TryOpen at most twice, and StartMasterBus is the last step of a successful
 * open. The subsystem and open flags record how far opening got, so Close undoes just that much,
 * after a failed attempt as well as in the destructor.
 */
#include "engine/audio/MixerDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {

MixerDevice::MixerDevice() {
    std::string failure;
    if (TryOpen(failure)) return;
    // Override beats the environment's choice for this one retry; the hint is
    // reset afterwards so a later device can try the real driver again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyFailure;
    // The failed attempt no longer holds the audio subsystem, so this one can initialise it anew
    // and SDL reads the hint.
    const bool silentMixer = TryOpen(dummyFailure);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (silentMixer) {
        Log::Warning("No audio device (" + failure + "); running silent");
    } else {
        Log::Warning("No audio device (" + failure + "; dummy driver: " + dummyFailure +
                     "); running silent without a mixer");
    }
}

MixerDevice::~MixerDevice() {
    Close();
}

bool MixerDevice::TryOpen(std::string& failure) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    subsystem = true;
    // OGG support is optional: WAV clips play without it.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, BufferFrames) != 0) {
        // Copied before Close, whose SDL calls may replace the error text.
        failure = Mix_GetError();
        Close();
        return false;
    }
    open = true;
    if (const char* name = SDL_GetCurrentAudioDriver()) driver = name;
    StartMasterBus();
    return true;
}

MasterLimiter::Settings MixerDevice::MasterBusSettings(int frequency, int channels) {
    MasterLimiter::Settings settings;
    settings.sampleRate = frequency;
    settings.channels = channels;
    // 128 / 64 is a factor of 2, so the make-up gain is about 6.02 dB.
    settings.makeUpDb = 20.0 * std::log10(static_cast<double>(MIX_MAX_VOLUME) / HeadroomVolume);
    settings.ceilingDb = CeilingDb;
    return settings;
}

void MixerDevice::StartMasterBus() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // PostMix treats the buffer as 16-bit samples, so another format gets no hook; the master
    // volume is then not lowered either, as nothing would make up for it.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
        Log::Warning("The mixer runs in an unexpected format; no limiter on the master");
        return;
    }
    limiter = std::make_unique<MasterLimiter>(MasterBusSettings(frequency, channels));
    Mix_MasterVolume(HeadroomVolume);
    Mix_SetPostMix(&MixerDevice::PostMix, limiter.get());
}

void MixerDevice::PostMix(void* limiter, unsigned char* stream, int bytes) {
    auto* bus = static_cast<MasterLimiter*>(limiter);
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(bus->Channels());
    // In stereo a frame is 4 bytes, so 4096 bytes are 1024 frames.
    bus->Process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / frameBytes);
}

void MixerDevice::Close() {
    if (open) {
        // Takes the mixer's lock: once it returns the limiter is no longer in use.
        Mix_SetPostMix(nullptr, nullptr);
        limiter.reset();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        open = false;
        driver.clear();
    }
    if (subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem = false;
    }
}

}  // namespace engine
