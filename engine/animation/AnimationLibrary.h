#pragma once
// Loads clips and controllers by resource path ("Animations/Sabertooth/Attack")
// through the engine's resource loader and keeps them: every animator using a
// controller shares one parsed copy. A path that fails is logged once and
// remembered as missing.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

class Engine;
class Resources;

class AnimationLibrary {
public:
    explicit AnimationLibrary(Resources& resources) : resources(resources) {}

    // The engine's library, added as a service on first use.
    static AnimationLibrary& Of(Engine& engine);

    std::shared_ptr<const AnimationClip> LoadClip(std::string_view path);
    std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
    void Clear();

private:
    Resources& resources;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};

}  // namespace engine
