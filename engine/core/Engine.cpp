/*
 * Sets the engine up, runs one frame and tears everything down. The constructor makes the object
 * current and gives resources their roots before layers load through them; RunFrame then drives
 * the world, scheduler and systems from one clock. Quit and pause are only recorded and announced
 * here: RunFrame reads neither flag, so its caller decides when to stop.
 */
#include "engine/core/Engine.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;
}

std::vector<std::filesystem::path> Engine::DefaultAssetRoots() {
    return {std::filesystem::path(SW_GENERATED_ASSETS_DIR), std::filesystem::path(SW_SOURCE_ASSETS_DIR)};
}

Engine::Engine(const EngineConfig& config) : random(config.seed) {
    // Keeping the engine that was current lets a nested one hand back to it, provided engines are
    // destroyed in reverse order of construction.
    previous = currentEngine;
    currentEngine = this;
    resources.SetRoots(config.assetRoots.empty() ? DefaultAssetRoots() : config.assetRoots);
    Layers::LoadFrom(resources);
    world.SetScheduler(&scheduler);
}

Engine::~Engine() {
    // Components may reach services while they are destroyed: scene first.
    world.DestroyAll();
    // This list holds raw pointers to objects that services owns, so it empties first. Services
    // then go newest first, while the ones added before them still exist.
    systems.clear();
    while (!services.empty())
        services.pop_back();
    currentEngine = previous;
}

Engine& Engine::Current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

Engine* Engine::CurrentOrNull() {
    return currentEngine;
}

void Engine::RunFrame(double realSeconds) {
    time.BeginFrame(realSeconds);
    Log::SetFrame(static_cast<long>(time.FrameCount()));
    for (FrameSystem* s : systems)
        s->BeginFrame();
    world.StartPending();

    const int steps = time.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time.BeginFixedStep();
        // Components that went live in the previous step get their Start before this step ticks
        // them.
        world.StartPending();
        world.FixedTick();
        for (FrameSystem* s : systems)
            s->FixedStep(time.FixedDeltaTime());
    }
    time.EndFixedSteps();

    for (FrameSystem* s : systems)
        s->BeforeFrameTick();
    world.StartPending();
    world.FrameTick();
    scheduler.RunTimers();
    scheduler.ResumeRoutines();
    for (FrameSystem* s : systems)
        s->AfterFrameTick();
    world.StartPending();
    world.LateTick();
    for (FrameSystem* s : systems)
        s->AfterLateTick();
    scheduler.ResumeEndOfFrame();
    world.FlushDestroyed();
    scenes.ApplyPendingLoad();
    for (FrameSystem* s : systems)
        s->EndFrame();
}

void Engine::RequestQuit(int code) {
    // The first request fixes the code: RequestQuit(3) followed by RequestQuit(0) still exits with
    // 3.
    if (!quitRequested) exitCode = code;
    quitRequested = true;
}

void Engine::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    world.BroadcastPause(value);
}

void Engine::BroadcastQuit() {
    if (quitBroadcast) return;
    quitBroadcast = true;
    world.BroadcastQuit();
}

}  // namespace engine
