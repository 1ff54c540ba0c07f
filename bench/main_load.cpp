// Start-up of the game scene "Main": from a fresh engine (its models, clips and sounds not yet
// read) through the scene's load to its first rendered frame at 1280x720, waited for.
// - main_load_ms: that start-up in milliseconds, the fastest of five.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/MainFacade.h"
#include "bench/MainWorld.h"
#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Renderer.h"

namespace {

double LoadMainOnce(SDL_Window* window, const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
    const auto start = std::chrono::steady_clock::now();
    {
        auto engine = std::make_unique<engine::Engine>();
        bench::InstallGameSystems(*engine, window, dataDir);
        MainFacade::Instance().ReleaseGameScene();
        engine->scenes.LoadSceneList();
        engine->scenes.LoadSceneNow("Main");
        engine->RunFrame(1.0 / 60.0);
        glFinish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        MainFacade::Instance().ReleaseGameScene();
        return ms;
    }
}

void BM_MainLoad(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    engine::Renderer::PrepareWindowAttributes();
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, bench::Width, bench::Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    const auto dataDir = std::filesystem::temp_directory_path() / "sabrewild-bench-load";
    double ms = 0.0;
    for (auto _ : state) {
        ms = LoadMainOnce(window, dataDir);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["ms"] = ms;
    if (window) SDL_DestroyWindow(window);
    std::filesystem::remove_all(dataDir);
}

BENCHMARK(BM_MainLoad)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

SW_FIGURE("main_load_ms", "BM_MainLoad/manual_time", "ms");

}  // namespace
