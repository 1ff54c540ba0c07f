/*
 * Switches scenes in two steps: LoadScene checks a request against the scene list and stores its
 * name, and ApplyPendingLoad later carries it out through LoadSceneNow. LoadSceneNow itself does
 * not consult the list.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {

bool SceneManager::LoadSceneList() {
    auto json = resources.LoadJson(SceneListPath);
    // Cleared before the check, so a failed read leaves an empty list and later LoadScene requests
    // are refused.
    sceneList.clear();
    if (!json || !json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array()) {
        Log::Error("The scene list Scenes/SceneList.json is missing or malformed");
        return false;
    }
    for (const auto& s : (*json)["scenes"]) {
        // Skipped entries take no index: ["A", 5, "B"] puts "B" at 1.
        if (s.is_string()) sceneList.push_back(s.get<std::string>());
    }
    return true;
}

int SceneManager::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < sceneList.size(); ++i) {
        if (sceneList[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    if (IndexOf(name) < 0) {
        Log::Error("Scene \"" + std::string(name) + "\" is not in the scene list");
        return;
    }
    pending = std::string(name);
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(sceneList.size())) {
        Log::Error("Scene index " + std::to_string(index) + " is out of range");
        return;
    }
    pending = sceneList[index];
}

void SceneManager::ApplyPendingLoad() {
    if (pending.empty()) return;
    std::string name = std::move(pending);
    // Emptied before the load, so a failed load is not repeated and a request made while loading
    // stays pending for the next call.
    pending.clear();
    LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    std::string path = "Scenes/" + std::string(name);
    // Read before anything is torn down: on failure the current scene stays as it was.
    auto json = resources.LoadJson(path);
    if (!json || !json->is_object()) {
        Log::Error("Cannot load scene \"" + std::string(name) + "\"");
        return false;
    }
    if (!activeScene.empty()) sceneUnloading.Invoke(activeScene);
    world.UnloadScene();
    activeScene = std::string(name);
    ++loadCount;
    BuildScene(world, resources, *json, path);
    Log::Info("Scene loaded: " + activeScene);
    sceneLoaded.Invoke(activeScene);
    return true;
}

}  // namespace engine
