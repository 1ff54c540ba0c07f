// Spawning and tearing down a crowd: N small nodes from one template, each with two mesh
// renderers and a component owning a repeating call (as every animal has), one frame to start
// them, then all destroyed at the end of the next frame.
// - spawn_teardown_3000_vs_300: that round trip with 3000 nodes over 300 (linear is 10).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Ratio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace {

constexpr double StepSeconds = 0.02;

class Pacer : public engine::Component {
public:
    int beats = 0;
    void OnCreate() override {
        InvokeRepeating([this] { ++beats; }, 1.0f, 1.0f);
    }
};
SW_REGISTER_COMPONENT(Pacer);

engine::Template CritterTemplate() {
    engine::Template t;
    t.path = "Bench/Critter";
    t.root = {{"name", "Critter"},
              {"components", {{{"type", "Pacer"}}}},
              {"children",
               {{{"name", "Body"}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "Box"}}}}},
                {{"name", "Head"},
                 {"position", {0, 1, 0.5}},
                 {"components", {{{"type", "MeshRenderer"}, {"mesh", "Sphere"}}}}}}}};
    return t;
}

void BM_SpawnTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    const engine::Template critter = CritterTemplate();
    std::vector<engine::Node*> spawned;
    spawned.reserve(static_cast<size_t>(count));
    for (auto _ : state) {
        spawned.clear();
        for (int i = 0; i < count; ++i)
            spawned.push_back(engine::Instantiate(critter, glm::vec3(static_cast<float>(i), 0.0f, 0.0f),
                                                  glm::quat(1, 0, 0, 0)));
        engine.RunFrame(StepSeconds);
        for (engine::Node* node : spawned)
            engine.world.Destroy(node);
        engine.RunFrame(StepSeconds);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// The fastest of interleaved repetitions: a crowd of 3000 outgrows the caches, so other work on a
// shared machine slows the large side more than the small one, and can only slow it.
BENCHMARK(BM_SpawnTeardown)
    ->Arg(300)
    ->Arg(3000)
    ->Repetitions(9)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

SW_RATIO("spawn_teardown_3000_vs_300", "BM_SpawnTeardown/3000", "BM_SpawnTeardown/300");

}  // namespace
