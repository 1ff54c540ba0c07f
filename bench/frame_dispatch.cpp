// The frame loop's cost per component: 10,000 components' frame ticks through
// the world's tick list, against a plain loop calling the same virtual function.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace {

constexpr int kComponents = 10000;

class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

void BM_WorldFrameTick(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kComponents / 10; ++i) {
        engine::Node* n = engine.world.CreateNode("n");
        for (int j = 0; j < 10; ++j)
            n->AddComponent<Spinner>();
    }
    engine.world.StartPending();
    for (auto _ : state) {
        engine.world.FrameTick();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
// Many short repetitions, interleaved with the baseline's by the runner; the ratio takes the medians.
BENCHMARK(BM_WorldFrameTick)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Component>> components;
    for (int i = 0; i < kComponents; ++i)
        components.push_back(std::make_unique<Spinner>());
    for (auto _ : state) {
        for (auto& c : components)
            c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop)->Repetitions(15)->ReportAggregatesOnly(true);

SW_RATIO("frame_tick_dispatch_10k", "BM_WorldFrameTick", "BM_PlainVirtualLoop");

}  // namespace
