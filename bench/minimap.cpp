// What the round minimap adds to a frame of the game's world (the built map of "Main": terrain,
// plants, water, landmarks; sun with shadows) seen from the predator's start at 1280x720, in wall
// time per frame, each frame waited for:
// - minimap_frame_cost: frames with the minimap shown (its picture every second frame, as in the
//   scene) against the same frames with it hidden;
// - minimap_frame_cost_every_frame: the same with a picture in every frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapMarker.h"
#include "engine/minimap/MiniMapView.h"
#include "engine/render/Camera.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
// The camera, the player marker and the animal grid are all placed relative to this point, so
// moving it moves the whole measured view.
const glm::vec3 Start{470, 4, 262};

// Owns the hidden window and the engine drawing into it. `view` and `map` are plain pointers into
// the engine's world and must not be used once the engine is gone.
struct MapWorld {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Node* view = nullptr;
    engine::minimap::MiniMap* map = nullptr;

    explicit MapWorld(int renderInterval) {
        // The last argument 0 keeps a video driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        // SDL applies GL attributes when a window is created, so this has to come before
        // SDL_CreateWindow.
        engine::Renderer::PrepareWindowAttributes();
        window = SDL_CreateWindow("bench", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        engine = std::make_unique<engine::Engine>();
        engine::ui::InstallUI(*engine);
        engine::RendererOptions options;
        // With vsync on, a swap could wait for the display, and that wait would drown the
        // minimap's share of the frame.
        options.vsync = false;
        engine->AddSystem(std::make_unique<engine::Renderer>(window, options));
        engine::World& world = engine->world;

        if (auto env = engine->resources.LoadTemplate("World/Main")) engine::Instantiate(*env);
        engine::Node* sun = world.CreateNode("Sun");
        sun->transform.SetEulerAngles({42, -58, 0});
        sun->AddComponent<engine::Light>()->shadows = true;
        engine::Node* eye = world.CreateNode("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform.SetPosition(Start + glm::vec3(0, 5, -10));
        eye->transform.LookAt(Start + glm::vec3(0, 1, 10));
        eye->AddComponent<engine::Camera>()->farClipPlane = 1600;

        engine::Node* player = world.CreateNode("Player");
        player->transform.SetPosition(Start);
        player->AddComponent<engine::minimap::MiniMapMarker>()->shape = engine::minimap::MarkerShape::Arrow;
        for (int i = 0; i < 30; ++i) {
            engine::Node* animal = world.CreateNode("Animal");
            // Six columns and five rows, 12 apart and centred on Start: i = 0 lands at (-30, -24)
            // in x and z, i = 29 at (30, 24).
            animal->transform.SetPosition(Start + glm::vec3((i % 6) * 12 - 30, 0, (i / 6) * 12 - 24));
            animal->AddComponent<engine::minimap::MiniMapMarker>();
        }
        map = world.CreateNode("MiniMapCamera")->AddComponent<engine::minimap::MiniMap>();
        map->renderInterval = renderInterval;
        map->cullingMask = engine::Layers::Mask({"Default", "Water", "Ground", "Decoration"});
        // Called by hand after the interval and the mask are set, so that it runs with both values
        // in place.
        map->OnEnable();

        engine::Node* canvas = world.CreateNode("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        view = world.CreateNode("MiniMapCircle", canvas);
        auto* rect = view->AddComponent<engine::ui::RectTransform>();
        // Anchors and pivot share the corner (1, 1), so the offset of -24 insets the 200 by 200
        // view from that corner on both axes.
        rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
        rect->anchoredPosition = {-24, -24};
        rect->sizeDelta = {200, 200};
        view->AddComponent<engine::minimap::MiniMapView>();
        // Warm-up: the costs of the first frames are paid here, before any timed loop starts.
        for (int i = 0; i < 30; ++i)
            Frame();
    }
    ~MapWorld() {
        // The renderer was built on this window, so the engine is destroyed while the window still
        // exists.
        engine.reset();
        if (window) SDL_DestroyWindow(window);
    }
    void Frame() {
        engine->RunFrame(1.0 / 60.0);
        // Waits until GL has completed the frame; otherwise the time could cover little more than
        // issuing the commands.
        glFinish();
    }
};

// Building the world and one frame after the switch stay outside the timed loop. Hiding
// deactivates only the view's node; the MiniMapCamera node stays active.
void Frames(benchmark::State& state, int renderInterval, bool shown) {
    MapWorld world(renderInterval);
    world.view->SetActive(shown);
    world.Frame();
    for (auto _ : state)
        world.Frame();
}

void BM_FrameWithMiniMap(benchmark::State& state) {
    Frames(state, 2, true);
}
// At interval 2 the mean frame carries about half a picture's cost; at interval 1 it carries all
// of it.
void BM_FrameWithMiniMapEveryFrame(benchmark::State& state) {
    Frames(state, 1, true);
}
void BM_FrameWithoutMiniMap(benchmark::State& state) {
    Frames(state, 2, false);
}

// Frames take milliseconds; a second each and the median of five steadies the figure.
#define SW_MAP_BENCH(f)                                                                          \
    BENCHMARK(f)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true)->Unit( \
        benchmark::kMillisecond)
SW_MAP_BENCH(BM_FrameWithMiniMap);
SW_MAP_BENCH(BM_FrameWithMiniMapEveryFrame);
SW_MAP_BENCH(BM_FrameWithoutMiniMap);

// The strings repeat the function names plus the suffix that UseRealTime adds, so renaming a
// benchmark means changing them too. Both ratios share the hidden-minimap baseline.
SW_RATIO("minimap_frame_cost", "BM_FrameWithMiniMap/real_time", "BM_FrameWithoutMiniMap/real_time");
SW_RATIO("minimap_frame_cost_every_frame", "BM_FrameWithMiniMapEveryFrame/real_time",
         "BM_FrameWithoutMiniMap/real_time");

}  // namespace
