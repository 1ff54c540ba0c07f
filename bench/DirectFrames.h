#pragma once
// The baseline of the engine's frame benchmarks: the frame the engine drew last, replayed straight
// to GL for every iteration. The benchmark is skipped when the replay cannot draw the scene or
// would draw something else than the engine did (equal work or no figure).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "bench/DirectSceneDraw.h"
#include "engine/render/Renderer.h"

namespace bench {

// True when the iterations ran.
inline bool RunDirectFrames(benchmark::State& state, SDL_Window* window, const engine::Renderer& renderer) {
    const int shadowMapSize = renderer.ShadowMapSize();
    const engine::RenderStats engineStats = renderer.LastFrameStats();
    DirectSceneDraw direct;
    if (!direct.Build(window, renderer.DrawableSize(), shadowMapSize)) {
        state.SkipWithError("the scene holds something the direct replay does not draw");
        return false;
    }
    direct.Frame();
    if (direct.Stats().drawCalls != engineStats.drawCalls ||
        direct.Stats().triangles != engineStats.triangles) {
        state.SkipWithError("the direct replay's draws differ from the engine's");
        return false;
    }
    for (auto _ : state)
        direct.Frame();
    return true;
}

}  // namespace bench
