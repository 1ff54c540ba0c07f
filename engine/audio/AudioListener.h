#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Sound is
// not positional, so the component itself only marks the spot; its static
// volume is the global listener volume (AudioSystem::MasterVolume).
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // 0..1, applied to every sound player at once.
    static float Volume();
    static void SetVolume(float value);
};

}  // namespace engine
