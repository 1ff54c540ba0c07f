// The frame loop's cost per component: 10,000 components' frame ticks through
// the world's tick list, against a plain loop calling the same virtual function.
// Both sides run in one benchmark, in turn, each pass timed on its own and the
// side that goes first changing every pass: a busy spell of a shared machine,
// or caches warmed by the other side, fall on both alike.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace {

constexpr int Components = 10000;

class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

void BM_FrameTickPaired(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Engine engine;
    for (int i = 0; i < Components / 10; ++i) {
        engine::Node* n = engine.world.CreateNode("n");
        for (int j = 0; j < 10; ++j)
            n->AddComponent<Spinner>();
    }
    engine.world.StartPending();
    std::vector<std::unique_ptr<engine::Component>> plain;
    for (int i = 0; i < Components; ++i)
        plain.push_back(std::make_unique<Spinner>());

    auto world = [&] { engine.world.FrameTick(); };
    auto loop = [&] {
        for (auto& c : plain)
            c->Update();
        benchmark::ClobberMemory();
    };
    auto timed = [](auto&& pass) {
        const Clock::time_point start = Clock::now();
        pass();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    double worldTime = 0, plainTime = 0;
    bool worldFirst = true;
    for (auto _ : state) {
        if (worldFirst) {
            worldTime += timed(world);
            plainTime += timed(loop);
        } else {
            plainTime += timed(loop);
            worldTime += timed(world);
        }
        worldFirst = !worldFirst;
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["world_ns"] = worldTime / passes;
    state.counters["plain_ns"] = plainTime / passes;
    state.SetItemsProcessed(state.iterations() * Components * 2);
}
// Many short repetitions; the ratio takes the medians of their paired times.
BENCHMARK(BM_FrameTickPaired)->Repetitions(15)->ReportAggregatesOnly(true);

SW_RATIO("frame_tick_dispatch_10k", "BM_FrameTickPaired", "BM_FrameTickPaired", "world_ns", "plain_ns");

}  // namespace
