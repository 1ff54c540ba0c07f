#pragma once
// Engine: owns the core services and the frame systems, and runs one frame.
// One engine is current at a time (the game binary makes one; each test makes
// its own); code that is not a component reaches it through Engine::Current().
//
// The frame, in order (RunFrame):
//   1. clock: real, game and frame time of this frame
//   2. systems' BeginFrame: device events, worker-thread results
//   3. Start of components that became live
//   4. fixed steps (0..n): components' physics ticks, then systems' FixedStep (physics, triggers)
//   5. systems' BeforeFrameTick: UI pointer events, then gestures
//   6. components' frame ticks
//   7. timed calls, then routines waiting for time, a frame or a condition
//   8. systems' AfterFrameTick: tweens, animation
//   9. components' after-frame ticks
//  10. systems' AfterLateTick: audio, drawing, screenshots
//  11. routines waiting for the end of the frame
//  12. deferred destruction (last, so nothing earlier in the frame finds a dangling object)
//  13. a requested scene load
//  14. systems' EndFrame
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

struct EngineConfig {
    uint64_t seed = 1;
    // Resource roots, first match wins; empty: generated assets, then source assets.
    std::vector<std::filesystem::path> assetRoots;
};

class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; throws std::logic_error when there is none.
    static Engine& Current();
    static Engine* CurrentOrNull();

    Clock time;
    Random random;
    Resources resources;
    World world;
    Scheduler scheduler{time};
    SceneManager scenes{world, resources};

    // A frame system, called in the frame in the order of adding.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems.push_back(&ref);
        AddService(std::move(system));
        return ref;
    }
    // Any service (preference store, resource caches of a module, ...).
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        services.push_back({typeid(T), std::shared_ptr<void>(std::move(service))});
        return ref;
    }
    template <class T>
    T* Find() const {
        for (const auto& s : services) {
            if (s.type == typeid(T)) return static_cast<T*>(s.object.get());
        }
        return nullptr;
    }
    template <class T>
    T& Get() const {
        T* t = Find<T>();
        if (!t) throw std::logic_error(std::string("engine service missing: ") + typeid(T).name());
        return *t;
    }

    void RunFrame(double realSeconds);

    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested; }
    int ExitCode() const { return exitCode; }
    // Application to the background (true) and back (false).
    void SetPaused(bool paused);
    bool Paused() const { return paused; }
    // Sends the quit notification to every component once.
    void BroadcastQuit();

    static std::vector<std::filesystem::path> DefaultAssetRoots();

private:
    struct Service {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::vector<FrameSystem*> systems;
    std::vector<Service> services;
    Engine* previous = nullptr;
    bool quitRequested = false;
    bool quitBroadcast = false;
    bool paused = false;
    int exitCode = 0;
};

}  // namespace engine
