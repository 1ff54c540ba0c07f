/*
 * Creates the registry service the first time it is asked for, then hands out that one; adding and
 * removing are left to the LiveList.
 */
#include "engine/animation/AnimatorRegistry.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

AnimatorRegistry& AnimatorRegistry::Of(Engine& engine) {
    if (auto* registry = engine.Find<AnimatorRegistry>()) return *registry;
    return engine.AddService(std::make_unique<AnimatorRegistry>());
}

void AnimatorRegistry::Add(Animator* animator) {
    items.Add(animator);
}

void AnimatorRegistry::Remove(const Animator* animator) {
    items.Remove(animator);
}

}  // namespace engine
