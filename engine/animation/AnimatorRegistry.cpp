#include "engine/animation/AnimatorRegistry.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

AnimatorRegistry& AnimatorRegistry::Of(Engine& engine) {
    if (auto* registry = engine.Find<AnimatorRegistry>()) return *registry;
    return engine.AddService(std::make_unique<AnimatorRegistry>());
}

void AnimatorRegistry::Add(Animator* animator) {
    std::erase_if(items, [](const Handle<Animator>& h) { return !h.Alive(); });
    if (std::none_of(items.begin(), items.end(), [&](const Handle<Animator>& h) { return h.Is(animator); })) {
        items.emplace_back(animator);
    }
}

void AnimatorRegistry::Remove(const Animator* animator) {
    std::erase_if(items, [&](const Handle<Animator>& h) { return !h.Alive() || h.Is(animator); });
}

}  // namespace engine
