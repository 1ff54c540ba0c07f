// The EngineDemo scene (lit primitives on terrain with fog and shadows, an
// animated node, a UI panel with text, slider, button and radial fill), one
// whole engine frame drawn offscreen, against an empty frame (clear and
// present) in the same run. Draw calls are a counter.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "bench/Ratio.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextEngine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

struct DemoWorld {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;

    explicit DemoWorld(bool withScene) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        engine::Renderer::PrepareWindowAttributes();
        window = SDL_CreateWindow("bench", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        engine = std::make_unique<engine::Engine>();
        engine->AddService(std::make_unique<engine::TextEngine>());
        engine::ui::InstallUI(*engine);
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        engine::AnimationSystem::Install(*engine);
        engine::RendererOptions options;
        options.vsync = false;
        renderer = &engine->AddSystem(std::make_unique<engine::Renderer>(window, options));
        if (withScene) {
            engine->scenes.LoadSceneList();
            engine->scenes.LoadSceneNow("EngineDemo");
        }
        for (int i = 0; i < 5; ++i)
            engine->RunFrame(1.0 / 60.0);  // caches, glyphs, shaders
    }
    ~DemoWorld() {
        engine.reset();
        if (window) SDL_DestroyWindow(window);
    }
    void Frame(benchmark::State& state) {
        for (auto _ : state) {
            engine->RunFrame(1.0 / 60.0);
            glFinish();
        }
        // The empty frame's clear counts as its one draw, so the ratio is defined.
        state.counters["drawCalls"] = std::max(1, renderer->LastFrameStats().drawCalls);
    }
};

void BM_EmptyEngineFrame(benchmark::State& state) {
    DemoWorld(false).Frame(state);
}
void BM_EngineDemoFrame(benchmark::State& state) {
    DemoWorld(true).Frame(state);
}

BENCHMARK(BM_EmptyEngineFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDemoFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

SW_RATIO("engine_demo_frame_time", "BM_EngineDemoFrame/process_time", "BM_EmptyEngineFrame/process_time");
SW_RATIO("engine_demo_draw_calls", "BM_EngineDemoFrame/process_time", "BM_EmptyEngineFrame/process_time",
         "drawCalls");

}  // namespace
