#pragma once
// Scenes: a scene list (index 0 is the first scene of the app), one scene
// file per scene ("Scenes/<name>.json", the template form with several roots).
// A load replaces the current scene at the end of the frame; nodes kept across
// loads survive. sceneLoaded fires after the new scene's components ran
// OnCreate and OnEnable, before their Start.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class World;
class Resources;

class SceneManager {
public:
    static constexpr const char* SceneListPath = "Scenes/SceneList";

    SceneManager(World& world, Resources& resources) : world(world), resources(resources) {}

    // Reads "Scenes/SceneList" ({"scenes": ["QPrivacyPolicy", ...]}).
    bool LoadSceneList();
    const std::vector<std::string>& SceneList() const { return sceneList; }
    int IndexOf(std::string_view name) const;

    // Deferred to the end of the frame; the last request of a frame wins.
    void LoadScene(std::string_view name);
    void LoadScene(int index);
    // Now (start-up and tests). False when the scene is unknown or broken.
    bool LoadSceneNow(std::string_view name);

    const std::string& ActiveScene() const { return activeScene; }
    bool HasPendingLoad() const { return !pending.empty(); }
    void ApplyPendingLoad();
    int LoadCount() const { return loadCount; }

    Event<const std::string&> sceneLoaded;
    // Before the old scene's nodes are destroyed.
    Event<const std::string&> sceneUnloading;

private:
    World& world;
    Resources& resources;
    std::vector<std::string> sceneList;
    std::string activeScene;
    std::string pending;
    int loadCount = 0;
};

}  // namespace engine
