// The EngineDemo scene (lit primitives on terrain with fog and shadows, an
// animated node, a UI panel with text, slider, button and radial fill): whole
// engine frames drawn offscreen, in wall time per frame (the GL driver may
// rasterise on threads of its own), each waited for.
// - engine_demo_frame_time: the scene without its UI panel through the whole
//   engine frame, against the same draws issued straight to GL (the driver's
//   floor for them; the replay draws no UI);
// - the frame with the panel is reported as is, with its draw calls per
//   visible object as a plain figure.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "bench/DirectFrames.h"
#include "bench/Ratio.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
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

    explicit DemoWorld(bool withPanel) {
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
        engine->scenes.LoadSceneList();
        engine->scenes.LoadSceneNow("EngineDemo");
        if (!withPanel) {
            if (engine::Node* panel = engine->world.Find("DemoUI")) panel->SetActive(false);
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
        Report(state, renderer->LastFrameStats());
    }
    static void Report(benchmark::State& state, const engine::RenderStats& s) {
        const int visible = s.instances - s.shadowCasters;
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["drawCallsPerVisibleObject"] =
            visible > 0 ? static_cast<double>(s.drawCalls) / visible : 0.0;
        state.counters["shadowCasters"] = s.shadowCasters;
        state.counters["shadowCoarseCasters"] = s.shadowCoarseCasters;
    }
};

void BM_EngineDemoFrame(benchmark::State& state) {
    DemoWorld(true).Frame(state);
}
void BM_EngineDemoSceneFrame(benchmark::State& state) {
    DemoWorld(false).Frame(state);
}
void BM_EngineDemoSceneDirectGl(benchmark::State& state) {
    DemoWorld world(false);
    const engine::RenderStats engineStats = world.renderer->LastFrameStats();
    if (bench::RunDirectFrames(state, world.window, *world.renderer)) DemoWorld::Report(state, engineStats);
}

// A second each and the median of five steady the figure on a busy machine.
BENCHMARK(BM_EngineDemoFrame)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDemoSceneFrame)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDemoSceneDirectGl)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

SW_RATIO("engine_demo_frame_time", "BM_EngineDemoSceneFrame/real_time",
         "BM_EngineDemoSceneDirectGl/real_time");
SW_FIGURE("engine_demo_draw_calls_per_visible_object", "BM_EngineDemoFrame/real_time",
          "drawCallsPerVisibleObject");
SW_FIGURE("engine_demo_shadow_casters", "BM_EngineDemoFrame/real_time", "shadowCasters");
SW_FIGURE("engine_demo_shadow_coarse_casters", "BM_EngineDemoFrame/real_time", "shadowCoarseCasters");

}  // namespace
