#pragma once
// The enabled animators of one engine, kept by the animators themselves (added
// on enable, removed on disable), so the system never walks the scene graph.
// A service of its own, so animators can register before the system exists.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class Animator;
class Engine;

class AnimatorRegistry {
public:
    static AnimatorRegistry& Of(Engine& engine);

    void Add(Animator* animator);
    void Remove(const Animator* animator);
    // In order of enabling; entries are handles, so one gone meanwhile reads as null.
    const std::vector<Handle<Animator>>& Items() const { return items.Items(); }

private:
    // Adding and removing cost the same with a herd of thousands.
    LiveList<Animator> items;
};

}  // namespace engine
