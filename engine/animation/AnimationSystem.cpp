#include "engine/animation/AnimationSystem.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AnimationSystem& AnimationSystem::Install(Engine& engine) {
    if (auto* system = engine.Find<AnimationSystem>()) return *system;
    return engine.AddSystem(std::make_unique<AnimationSystem>(engine));
}

void AnimationSystem::AfterFrameTick() {
    const float seconds = engine.time.DeltaTime();
    // A copy: event handlers enable, disable and destroy animators. Kept between frames for its
    // capacity; swapped out while it runs in case a handler advances the system again.
    std::vector<Handle<Animator>> animators = std::move(scratch);
    animators.assign(AnimatorRegistry::Of(engine).Items().begin(),
                     AnimatorRegistry::Of(engine).Items().end());
    for (const Handle<Animator>& h : animators) {
        Animator* a = h.Get();
        if (!a || !a->IsActiveAndEnabled() || a->IsDestroying()) continue;
        try {
            a->Advance(seconds);
        } catch (const std::exception& e) {
            Log::Error("Animator on " + (h ? h->GetNode().Path() : std::string("?")) + ": " + e.what());
        }
    }
    animators.clear();
    scratch = std::move(animators);
}

}  // namespace engine
