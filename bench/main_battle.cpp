// The frame a player sees: the game scene "Main" at 1280x720 in a battle with 30 animals in view,
// the HUD, the HP bars and the minimap shown and the game's logic running, in wall time per frame
// (each waited for), at the High quality level unless the name says otherwise.
// - main_battle_triangles, main_battle_draw_calls: of every pass of the last frame (the shadow map,
//   the minimap's picture, the view and the 2D overlay);
// - main_battle_frame_ms: the frame through the whole engine, on this machine's GL driver (its
//   name is the benchmark's label);
// - main_battle_frame_time: that frame against the same draws issued straight to GL: the scene's
//   and the minimap's draws worked out once, the overlay's quads of the same frame replayed;
// - main_battle_{triangles,frame_ms}_{low,medium}: the same frame at the other quality levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "bench/DirectSceneDraw.h"
#include "bench/MainWorld.h"
#include "bench/Ratio.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/OverlayRenderer.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/RenderTargetCache.h"
#include "engine/render/TextureCache.h"

namespace {

using bench::MainWorld;

constexpr double MatchWithin = 0.05;

// Restores the default level when the benchmark ends.
struct AtQuality {
    explicit AtQuality(int level) { engine::SetQuality(engine::QualityFromInt(level)); }
    ~AtQuality() { engine::SetQuality(engine::DefaultQualityLevel); }
    AtQuality(const AtQuality&) = delete;
    AtQuality& operator=(const AtQuality&) = delete;
};

// Runs frames until one draws the minimap's picture too (it is drawn every other frame).
void RunToAFullFrame(MainWorld& world) {
    for (int i = 0; i < 4; ++i) {
        world.engine->RunFrame(1.0 / 60.0);
        glFinish();
        if (world.renderer->LastFrameStats().cameras > 1) return;
    }
}

void Report(benchmark::State& state, const engine::RenderStats& s) {
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["shadowCasters"] = s.shadowCasters;
    state.counters["shadowCoarseCasters"] = s.shadowCoarseCasters;
    state.counters["shadowTriangles"] = static_cast<double>(s.shadowTriangles);
    state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
    state.counters["distanceCulled"] = s.distanceCulled;
    // Where they go: the shadow map, the minimap's picture, the 2D overlay, and the view (the rest);
    // the skinned creatures' share of all passes.
    state.counters["mapTriangles"] = static_cast<double>(s.targetTriangles);
    state.counters["mapDrawCalls"] = s.targetDrawCalls;
    state.counters["overlayTriangles"] = static_cast<double>(s.overlayTriangles);
    state.counters["overlayDrawCalls"] = s.overlayDraws;
    state.counters["viewTriangles"] =
        static_cast<double>(s.triangles - s.shadowTriangles - s.targetTriangles - s.overlayTriangles);
    state.counters["viewDrawCalls"] = s.drawCalls - s.shadowDrawCalls - s.targetDrawCalls - s.overlayDraws;
    state.counters["skinnedTriangles"] = static_cast<double>(s.skinnedTriangles);
    state.counters["skinnedDrawCalls"] = s.skinnedDrawCalls;
}

void BM_MainBattle(benchmark::State& state) {
    AtQuality quality(static_cast<int>(state.range(0)));
    MainWorld world(false);
    RunToAFullFrame(world);
    const engine::RenderStats full = world.renderer->LastFrameStats();
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.engine->RunFrame(1.0 / 60.0);
        glFinish();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
    state.counters["frameMs"] = spent.count() / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    Report(state, full);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// The same draws straight to GL: the main view with its shadow map, the minimap's picture every
// other frame (as the engine draws it), and the overlay's quads of the frame the draws come from.
void BM_MainBattleDirectGl(benchmark::State& state) {
    MainWorld world(false);
    RunToAFullFrame(world);
    const engine::RenderStats engineStats = world.renderer->LastFrameStats();
    engine::Camera* view = engine::Camera::Main();
    engine::Camera* map = nullptr;
    for (const auto& h : engine::RenderRegistry::Global().cameras.Items()) {
        if (engine::Camera* c = h.Get(); c && c->targetTexture) map = c;
    }
    bench::DirectSceneDraw scene;
    bench::DirectSceneDraw minimap;
    if (!view || !map ||
        !scene.Build(world.window, world.renderer->DrawableSize(), world.renderer->ShadowMapSize(), view) ||
        !minimap.Build(world.window, world.renderer->DrawableSize(), 0, map)) {
        state.SkipWithError("the frame holds something the direct replay does not draw");
        return;
    }
    engine::gl::TextureCache textures;
    engine::gl::RenderTargetCache targets;
    engine::gl::OverlayRenderer overlay;
    textures.Init();
    if (!overlay.Init()) {
        state.SkipWithError("no overlay program");
        return;
    }
    const engine::Batch2D quads = world.renderer->LastOverlay();
    const glm::ivec2 size = world.renderer->DrawableSize();
    int64_t frame = 0;
    engine::RenderStats overlayStats;
    auto draw = [&](bool withMap) {
        overlayStats = {};
        if (withMap) minimap.Frame(false);
        scene.Frame(false);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        overlay.Draw(quads, size, textures, targets, ++frame, overlayStats);
        SDL_GL_SwapWindow(world.window);
        glFinish();
    };
    draw(true);
    const long triangles = scene.Stats().triangles + minimap.Stats().triangles + overlayStats.triangles;
    const int draws = scene.Stats().drawCalls + minimap.Stats().drawCalls + overlayStats.drawCalls;
    // The battle goes on while the replay is worked out (animals walk, animate and come into and
    // out of view), so its draws come within a few percent of the frame's, not to the draw.
    auto near = [](double a, double b) { return std::abs(a - b) <= MatchWithin * std::max(a, b); };
    if (!near(draws, engineStats.drawCalls) ||
        !near(static_cast<double>(triangles), static_cast<double>(engineStats.triangles))) {
        state.SkipWithError(
            ("the direct replay's draws differ from the engine's: " + std::to_string(draws) + " / " +
             std::to_string(engineStats.drawCalls) + " draws, " + std::to_string(triangles) + " / " +
             std::to_string(engineStats.triangles) + " triangles (scene " +
             std::to_string(scene.Stats().drawCalls) + "/" + std::to_string(scene.Stats().triangles) +
             ", map " + std::to_string(minimap.Stats().drawCalls) + "/" +
             std::to_string(minimap.Stats().triangles) + ", overlay " +
             std::to_string(overlayStats.drawCalls) + "/" + std::to_string(overlayStats.triangles) +
             "; engine shadow " + std::to_string(engineStats.shadowDrawCalls) + ", overlay " +
             std::to_string(engineStats.overlayDraws) + ", cameras " + std::to_string(engineStats.cameras) +
             ")")
                .c_str());
        return;
    }
    bool withMap = false;
    for (auto _ : state) {
        draw(withMap);
        withMap = !withMap;
    }
    Report(state, engineStats);
}

BENCHMARK(BM_MainBattle)
    ->Arg(static_cast<int>(engine::QualityLevel::High))
    ->Arg(static_cast<int>(engine::QualityLevel::Medium))
    ->Arg(static_cast<int>(engine::QualityLevel::Low))
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainBattleDirectGl)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

SW_RATIO("main_battle_frame_time", "BM_MainBattle/2/real_time", "BM_MainBattleDirectGl/real_time");
SW_FIGURE("main_battle_triangles", "BM_MainBattle/2/real_time", "triangles");
SW_FIGURE("main_battle_draw_calls", "BM_MainBattle/2/real_time", "drawCalls");
SW_FIGURE("main_battle_frame_ms", "BM_MainBattle/2/real_time", "frameMs");
SW_FIGURE("main_battle_triangles_medium", "BM_MainBattle/1/real_time", "triangles");
SW_FIGURE("main_battle_frame_ms_medium", "BM_MainBattle/1/real_time", "frameMs");
SW_FIGURE("main_battle_triangles_low", "BM_MainBattle/0/real_time", "triangles");
SW_FIGURE("main_battle_frame_ms_low", "BM_MainBattle/0/real_time", "frameMs");

}  // namespace
