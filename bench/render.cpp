// Drawing cost of a game-sized scene (about 300 lit primitives in the shapes of
// animals, trees and rocks, a 1000 x 1000 terrain, water, sun with shadows),
// offscreen, in wall time per frame (the GL driver may rasterise on threads of
// its own), each frame waited for as a phone's vsync would:
// - render_frame_time: the frame drawn by the engine against the same draws
//   issued straight to GL (DirectSceneDraw), the driver's floor for them;
// - render_shadow_cost: the frame with the sun's shadows against without.
// Plain figures: draw calls per visible object, casters drawn into the shadow
// map, and the shadow pass's draw calls.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "bench/DirectFrames.h"
#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"

namespace {

using engine::PrimitiveMesh;

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 360;
constexpr int Animals = 40;  // 6 parts each
constexpr int Trees = 25;    // 2 parts each
constexpr int Rocks = 10;

constexpr int ShadowMapSize = 1024;  // the renderer's default

struct Offscreen {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;

    Offscreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        engine::Renderer::PrepareWindowAttributes();
        window =
            SDL_CreateWindow("bench", 0, 0, ScreenWidth, ScreenHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        engine = std::make_unique<engine::Engine>();
        engine::RendererOptions options;
        options.vsync = false;
        options.shadowMapSize = ShadowMapSize;
        renderer = &engine->AddSystem(std::make_unique<engine::Renderer>(window, options));
    }
    ~Offscreen() {
        engine.reset();
        if (window) SDL_DestroyWindow(window);
    }
    engine::World& World() { return engine->world; }
};

void Part(engine::World& world, engine::Node* parent, PrimitiveMesh mesh, glm::vec3 at, glm::vec3 size,
          glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f)) {
    engine::Node* n = world.CreateNode("Part", parent);
    n->transform.SetLocalPosition(at);
    n->transform.SetLocalEulerAngles(euler);
    auto* mr = n->AddComponent<engine::MeshRenderer>();
    mr->mesh = mesh;
    mr->size = size;
    mr->material.color = color;
}

engine::Camera* AddCamera(engine::World& world, glm::vec3 at, glm::vec3 target) {
    engine::Node* n = world.CreateNode("Camera");
    n->SetTag("MainCamera");
    n->transform.SetPosition(at);
    n->transform.LookAt(target);
    auto* c = n->AddComponent<engine::Camera>();
    c->farClipPlane = 600.0f;
    c->backgroundColor = {0.62f, 0.70f, 0.78f, 1};
    return c;
}

// The scene the game's map looks like around the predator.
void BuildGameScene(engine::World& world, bool shadows = true) {
    engine::Node* env = world.CreateNode("ENV");
    auto* settings = env->AddComponent<engine::RenderSettings>();
    settings->fogMode = engine::FogMode::Linear;
    settings->fogStart = 80.0f;
    settings->fogEnd = 400.0f;
    auto* sun = env->AddComponent<engine::Light>();
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    sun->shadows = shadows;

    engine::Node* ground = world.CreateNode("Terrain");
    auto* terrain = ground->AddComponent<engine::Terrain>();  // 129 x 129 samples, 8 units apart
    ground->AddComponent<engine::TerrainRenderer>()->coloring.waterHeight = 4.0f;
    engine::Node* water = world.CreateNode("Water");
    water->transform.SetPosition({512, 4.0f, 512});
    auto* wr = water->AddComponent<engine::MeshRenderer>();
    wr->mesh = PrimitiveMesh::Plane;
    wr->size = {1024, 1, 1024};
    wr->material = {{0.2f, 0.45f, 0.7f, 0.6f}, nullptr, "", true, true, false, false};

    const glm::vec3 centre(500, 0, 500);
    for (int i = 0; i < Animals; ++i) {
        float a = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
        float r = 6.0f + std::sqrt(static_cast<float>(i)) * 9.0f;
        glm::vec3 p = centre + glm::vec3(std::cos(a) * r, 0, std::sin(a) * r);
        p.y = terrain->SampleHeight(p);
        engine::Node* animal = world.CreateNode("Animal");
        animal->transform.SetPosition(p);
        animal->transform.SetEulerAngles({0, a * 57.3f, 0});
        const glm::vec4 fur(0.55f + (i % 4) * 0.1f, 0.4f, 0.25f, 1);
        Part(world, animal, PrimitiveMesh::Capsule, {0, 1.2f, 0}, {1, 2.4f, 1}, fur, {90, 0, 0});
        Part(world, animal, PrimitiveMesh::Sphere, {0, 1.6f, 1.4f}, {0.8f, 0.7f, 0.9f}, fur);
        for (float x : {-0.3f, 0.3f}) {
            for (float z : {-0.7f, 0.7f})
                Part(world, animal, PrimitiveMesh::Cylinder, {x, 0.4f, z}, {0.25f, 0.8f, 0.25f}, fur);
        }
    }
    for (int i = 0; i < Trees; ++i) {
        glm::vec3 p = centre + glm::vec3((i % 5) * 22.0f - 44, 0, (i / 5) * 22.0f - 20);
        p.y = terrain->SampleHeight(p);
        engine::Node* tree = world.CreateNode("Tree");
        tree->transform.SetPosition(p);
        Part(world, tree, PrimitiveMesh::Cylinder, {0, 1.5f, 0}, {0.5f, 3, 0.5f}, {0.45f, 0.3f, 0.18f, 1});
        Part(world, tree, PrimitiveMesh::Cone, {0, 4.5f, 0}, {3, 4, 3}, {0.16f, 0.42f, 0.2f, 1});
    }
    for (int i = 0; i < Rocks; ++i) {
        glm::vec3 p = centre + glm::vec3(i * 7.0f - 35, 0, 15);
        p.y = terrain->SampleHeight(p);
        Part(world, nullptr, PrimitiveMesh::Sphere, p, {2, 1.2f, 1.6f}, {0.55f, 0.54f, 0.52f, 1});
    }
    glm::vec3 eye = centre + glm::vec3(4, 0, -14);
    eye.y = terrain->SampleHeight(eye) + 6.0f;
    AddCamera(world, eye, centre + glm::vec3(0, terrain->SampleHeight(centre) + 1.0f, 10));
}

void Warm(Offscreen& screen) {
    for (int i = 0; i < 3; ++i)
        screen.engine->RunFrame(1.0 / 60);  // uploads and shader variants
}

void Report(benchmark::State& state, const engine::RenderStats& s) {
    const int visible = s.instances - s.shadowCasters;  // mesh instances the camera drew
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["visibleObjects"] = visible;
    state.counters["drawCallsPerVisibleObject"] =
        visible > 0 ? static_cast<double>(s.drawCalls) / visible : 0.0;
    state.counters["shadowCasters"] = s.shadowCasters;
    state.counters["shadowCoarseCasters"] = s.shadowCoarseCasters;
    state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
}

void EngineFrames(benchmark::State& state, bool shadows) {
    Offscreen screen;
    BuildGameScene(screen.World(), shadows);
    Warm(screen);
    for (auto _ : state) {
        screen.renderer->Render();
        screen.renderer->Present();
        // An offscreen present queues the work; wait for it, as a phone's vsync would.
        glFinish();
    }
    Report(state, screen.renderer->LastFrameStats());
}

void BM_GameSceneFrame(benchmark::State& state) {
    EngineFrames(state, true);
}

void BM_GameSceneFrameWithoutShadows(benchmark::State& state) {
    EngineFrames(state, false);
}

void BM_GameSceneDirectGl(benchmark::State& state) {
    Offscreen screen;
    BuildGameScene(screen.World());
    Warm(screen);
    const engine::RenderStats engineStats = screen.renderer->LastFrameStats();
    if (bench::RunDirectFrames(state, screen.window, *screen.renderer)) Report(state, engineStats);
}

// Frames take milliseconds; a second each and the median of five steadies the
// figure on a busy machine.
BENCHMARK(BM_GameSceneFrame)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSceneDirectGl)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSceneFrameWithoutShadows)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

SW_RATIO("render_frame_time", "BM_GameSceneFrame/real_time", "BM_GameSceneDirectGl/real_time");
SW_RATIO("render_shadow_cost_test_scene", "BM_GameSceneFrame/real_time",
         "BM_GameSceneFrameWithoutShadows/real_time");
SW_FIGURE("render_draw_calls_per_visible_object", "BM_GameSceneFrame/real_time", "drawCallsPerVisibleObject");
SW_FIGURE("render_visible_objects", "BM_GameSceneFrame/real_time", "visibleObjects");
SW_FIGURE("render_shadow_casters", "BM_GameSceneFrame/real_time", "shadowCasters");
SW_FIGURE("render_shadow_draw_calls", "BM_GameSceneFrame/real_time", "shadowDrawCalls");
SW_FIGURE("render_shadow_coarse_casters", "BM_GameSceneFrame/real_time", "shadowCoarseCasters");

}  // namespace
