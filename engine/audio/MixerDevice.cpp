#include "engine/audio/MixerDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine {

MixerDevice::MixerDevice() {
    std::string failure;
    if (TryOpen(failure)) return;
    // Override beats the environment's choice for this one retry; the hint is
    // reset afterwards so a later device can try the real driver again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyFailure;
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
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        failure = Mix_GetError();
        Close();
        return false;
    }
    open = true;
    if (const char* name = SDL_GetCurrentAudioDriver()) driver = name;
    return true;
}

void MixerDevice::Close() {
    if (open) {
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
