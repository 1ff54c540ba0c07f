/*
 * Forwards the static listener volume to AudioSystem, which holds the value, so no listener
 * component has to exist.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

SW_REGISTER_COMPONENT(AudioListener);

float AudioListener::Volume() {
    return AudioSystem::MasterVolume();
}

void AudioListener::SetVolume(float value) {
    AudioSystem::SetMasterVolume(value);
}

}  // namespace engine
