// A frame's transform work on 10,000 nodes: an eighth of the roots move, then
// every world matrix is read. Through the engine's nodes against a plain array
// of the same placements, composed with the same affine functions, that
// recomposes exactly the moved subtrees.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

constexpr int Roots = 1250;
constexpr int PerRoot = 8;  // a root, three children, four grandchildren
constexpr int MovedShare = 8;
// Parent of each node of a group, by index in the group; -1 for the root.
constexpr int ParentInGroup[PerRoot] = {-1, 0, 0, 0, 1, 1, 2, 2};

struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

Placement PlacementOf(int group, int member) {
    const float g = static_cast<float>(group), m = static_cast<float>(member);
    return {member == 0 ? glm::vec3(g * 3.0f, 0.0f, std::fmod(g, 40.0f)) : glm::vec3(m, 0.5f * m, 1.0f),
            glm::angleAxis(0.1f * m + 0.01f * g, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f))),
            glm::vec3(1.0f + 0.1f * m, 1.0f, 1.0f - 0.05f * m)};
}

glm::vec3 MovedPosition(int group, int64_t frame) {
    return {static_cast<float>(group) * 3.0f, 0.01f * static_cast<float>(frame % 100),
            std::fmod(static_cast<float>(group), 40.0f)};
}

float Sum(const glm::mat4& m) {
    return m[3].x + m[3].y + m[3].z + m[0].x;
}

// Readers write each matrix out (as the renderer fills its instance data): a running sum instead
// would be kept in memory across the call a dirty node makes, and time a store-to-load chain per
// node on the engine's side alone.
void Keep(const std::vector<float>& out) {
    float sum = 0.0f;
    for (float v : out)
        sum += v;
    benchmark::DoNotOptimize(sum);
}

void BM_TransformUpdateNodes(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Node*> roots;
    std::vector<engine::Transform*> all;
    for (int g = 0; g < Roots; ++g) {
        engine::Node* group[PerRoot];
        for (int m = 0; m < PerRoot; ++m) {
            engine::Node* parent = ParentInGroup[m] < 0 ? nullptr : group[ParentInGroup[m]];
            group[m] = engine.world.CreateNode("n", parent);
            const Placement p = PlacementOf(g, m);
            group[m]->transform.SetLocalPosition(p.position);
            group[m]->transform.SetLocalRotation(p.rotation);
            group[m]->transform.SetLocalScale(p.scale);
            all.push_back(&group[m]->transform);
        }
        roots.push_back(group[0]);
    }
    std::vector<float> out(all.size());
    int64_t frame = 0;
    for (auto _ : state) {
        for (int g = static_cast<int>(frame % MovedShare); g < Roots; g += MovedShare)
            roots[g]->transform.SetLocalPosition(MovedPosition(g, frame));
        for (size_t i = 0; i < all.size(); ++i)
            out[i] = Sum(all[i]->LocalToWorld());
        Keep(out);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * Roots * PerRoot);
}
// Many short repetitions, interleaved with the baseline's by the runner; the ratio takes the medians.
BENCHMARK(BM_TransformUpdateNodes)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_TransformUpdateArray(benchmark::State& state) {
    // Groups lie in order, each parent before its children.
    std::vector<Placement> local;
    std::vector<glm::mat4> world(static_cast<size_t>(Roots) * PerRoot);
    for (int g = 0; g < Roots; ++g) {
        for (int m = 0; m < PerRoot; ++m)
            local.push_back(PlacementOf(g, m));
    }
    auto compose = [&](int g) {
        const size_t base = static_cast<size_t>(g) * PerRoot;
        for (int m = 0; m < PerRoot; ++m) {
            const Placement& p = local[base + m];
            const glm::mat4 l = engine::ComposeAffine(p.position, p.rotation, p.scale);
            world[base + m] =
                ParentInGroup[m] < 0 ? l : engine::MultiplyAffine(world[base + ParentInGroup[m]], l);
        }
    };
    for (int g = 0; g < Roots; ++g)
        compose(g);
    std::vector<float> out(world.size());
    int64_t frame = 0;
    for (auto _ : state) {
        for (int g = static_cast<int>(frame % MovedShare); g < Roots; g += MovedShare) {
            local[static_cast<size_t>(g) * PerRoot].position = MovedPosition(g, frame);
            compose(g);
        }
        for (size_t i = 0; i < world.size(); ++i)
            out[i] = Sum(world[i]);
        Keep(out);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * Roots * PerRoot);
}
BENCHMARK(BM_TransformUpdateArray)->Repetitions(15)->ReportAggregatesOnly(true);

SW_RATIO("transform_update_10k", "BM_TransformUpdateNodes", "BM_TransformUpdateArray");

}  // namespace
