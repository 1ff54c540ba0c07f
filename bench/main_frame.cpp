// Whole rendered frames of the game scene "Main" at 1280x720 during a battle, with 30 animals
// placed in the predator's view (terrain, plants, water, landmarks, the predator and the animals,
// shadows), held still once they have landed, in wall time per frame (the GL driver rasterises on
// threads of its own), each waited for.
// - main_frame_time: that frame through the whole engine against the same draws issued straight
//   to GL (the driver's floor for them). The replay draws no UI, so the HP bars and the minimap
//   frame are hidden on both sides.
// - render_shadow_cost: that frame with the sun's shadows against the same frame without them.
#include <benchmark/benchmark.h>

#include "bench/DirectFrames.h"
#include "bench/MainWorld.h"
#include "bench/Ratio.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"

namespace {

using bench::MainWorld;

void BM_MainFrame(benchmark::State& state) {
    MainWorld world(true);
    for (auto _ : state) {
        world.engine->RunFrame(1.0 / 60.0);
        glFinish();
    }
    MainWorld::Report(state, world.renderer->LastFrameStats());
}

// The same frame with the sun casting no shadows: what the shadow map costs on the game's own map.
void BM_MainFrameWithoutShadows(benchmark::State& state) {
    MainWorld world(true);
    for (const auto& h : engine::RenderRegistry::Global().lights.Items()) {
        if (engine::Light* light = h.Get()) light->shadows = false;
    }
    for (auto _ : state) {
        world.engine->RunFrame(1.0 / 60.0);
        glFinish();
    }
    MainWorld::Report(state, world.renderer->LastFrameStats());
}

void BM_MainFrameDirectGl(benchmark::State& state) {
    MainWorld world(true);
    const engine::RenderStats engineStats = world.renderer->LastFrameStats();
    if (bench::RunDirectFrames(state, world.window, *world.renderer)) MainWorld::Report(state, engineStats);
}

BENCHMARK(BM_MainFrame)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainFrameWithoutShadows)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainFrameDirectGl)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

SW_RATIO("main_frame_time", "BM_MainFrame/real_time", "BM_MainFrameDirectGl/real_time");
SW_RATIO("render_shadow_cost", "BM_MainFrame/real_time", "BM_MainFrameWithoutShadows/real_time");
SW_FIGURE("main_draw_calls_per_visible_object", "BM_MainFrame/real_time", "drawCallsPerVisibleObject");
SW_FIGURE("main_visible_objects", "BM_MainFrame/real_time", "visibleObjects");

}  // namespace
