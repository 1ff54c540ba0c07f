#pragma once
// The application: sets up the engine, its services and systems from the
// launch options, loads the first scene and runs the frame loop until the
// frame limit or a quit. At the end every component hears the quit and the
// preference store commits.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/runtime/EngineActions.h"
#include "engine/runtime/LaunchOptions.h"
#include "engine/runtime/Script.h"

namespace engine {

class Platform;
class PreferenceStore;
class InputSystem;
class Renderer;

class Application {
public:
    explicit Application(LaunchOptions options);
    ~Application();

    Engine& GetEngine() { return *engine; }
    const LaunchOptions& Options() const { return options; }
    Platform* GetPlatform() { return platform; }

    // Runs every frame once, after it completed (harness hooks, tests).
    std::function<void(int64_t frame)> afterFrame;
    // Script actions; the game adds its own before Run.
    ScriptActions& Actions() { return actions; }

    // 0 when it ran to its end, 1 without a display (and no --headless) or when the first scene
    // could not load, 2 for a bad script.
    int Run();

private:
    void OnPause(bool paused);
    void Commit();
    void AfterFrame(int64_t frame);

    LaunchOptions options;
    std::unique_ptr<Engine> engine;
    Platform* platform = nullptr;
    PreferenceStore* prefs = nullptr;
    InputSystem* input = nullptr;
    Renderer* renderer = nullptr;
    ScriptActions actions;
    PendingReleases pendingReleases;
};

}  // namespace engine
