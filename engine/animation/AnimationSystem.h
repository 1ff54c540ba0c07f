#pragma once
// Advances every enabled animator by the frame's game time, after the frame
// tick, timed calls and routines (so triggers set there are seen in the same
// frame) and before the after-frame tick (so a camera that follows a bone
// sees this frame's pose). Animators enabled while it runs start next frame.
// An animator that culls (Animator::cullingMode) writes its pose only while
// some enabled camera's view, and culling mask, takes in its meshes.
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator;
class Engine;

class AnimationSystem : public FrameSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine(engine) {}

    // The engine's system, added on the first call. Call it while setting
    // up, not from inside a frame.
    static AnimationSystem& Install(Engine& engine);

    void AfterFrameTick() override;

private:
    Engine& engine;
    std::vector<Handle<Animator>> scratch;
};

}  // namespace engine
