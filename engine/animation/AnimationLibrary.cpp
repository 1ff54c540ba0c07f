/*
 * Caches parsed clips and controllers by path, failures included. A controller's clips are loaded
 * through LoadClip, so controllers that name the same clip share one copy.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

AnimationLibrary& AnimationLibrary::Of(Engine& engine) {
    if (auto* library = engine.Find<AnimationLibrary>()) return *library;
    return engine.AddService(std::make_unique<AnimationLibrary>(engine.resources));
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(std::string_view path) {
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    if (auto json = resources.LoadJson(path)) {
        clip = ParseAnimationClip(*json, std::string(path));
    } else {
        Log::Error("Animation clip missing: " + std::string(path));
    }
    // A null clip is stored too, so the next request returns from the lookup above without loading
    // or logging again.
    clips.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(std::string_view path) {
    if (auto it = controllers.find(path); it != controllers.end()) return it->second;
    std::shared_ptr<const AnimatorController> controller;
    if (auto json = resources.LoadJson(path)) {
        controller = ParseAnimatorController(
            *json, std::string(path), [this](const std::string& clipPath) { return LoadClip(clipPath); });
    } else {
        Log::Error("Animator controller missing: " + std::string(path));
    }
    controllers.emplace(std::string(path), controller);
    return controller;
}

// Drops only the library's references: an animator that is already bound keeps its controller
// alive through its own shared_ptr. The next load of a path reads it afresh.
void AnimationLibrary::Clear() {
    clips.clear();
    controllers.clear();
}

}  // namespace engine
