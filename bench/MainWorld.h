#pragma once
// The game scene "Main" at 1280x720 during a battle, with 30 animals placed in the predator's view
// (terrain, plants, water, landmarks, the predator and the animals, shadows), for the frame
// benchmarks.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextEngine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/GameManager.h"
#include "player_data/PlayerDataManager.h"

namespace bench {

inline constexpr int Width = 1280;
inline constexpr int Height = 720;
inline constexpr int Animals = 30;
inline const char* const AllSpecies[] = {"Wolf", "Deer", "Hare", "Mammoth"};

// The systems a headless game run has, in its order, drawing into `window` without vsync.
inline engine::Renderer& InstallGameSystems(engine::Engine& e, SDL_Window* window,
                                            const std::filesystem::path& dataDir) {
    e.AddService(std::make_unique<engine::PreferenceStore>(dataDir));
    e.AddSystem(std::make_unique<engine::AudioSystem>(e));
    e.AddService(std::make_unique<engine::TextEngine>());
    e.AddSystem(std::make_unique<engine::InputSystem>(e.time));
    e.AddSystem(std::make_unique<engine::PhysicsWorld>());
    e.AddSystem(std::make_unique<engine::TweenSystem>());
    engine::ui::InstallUI(e);
    engine::AnimationSystem::Install(e);
    engine::RendererOptions options;
    options.vsync = false;
    return e.AddSystem(std::make_unique<engine::Renderer>(window, options));
}

struct MainWorld {
    glm::ivec2 size;
    SDL_Window* window = nullptr;
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "sabrewild-bench-main";
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;

    // A battle with the predator beyond harm and Animals animals in view; with frozen the canvases
    // and the minimap are hidden and time is stopped once the camera has settled, so that every
    // frame draws the same scene.
    explicit MainWorld(bool frozen, glm::ivec2 windowSize = {Width, Height}) : size(windowSize) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        engine::Renderer::PrepareWindowAttributes();
        window = SDL_CreateWindow("bench", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        std::filesystem::remove_all(dataDir);
        engine = std::make_unique<engine::Engine>();
        renderer = &InstallGameSystems(*engine, window, dataDir);
        MainFacade::Instance().ReleaseGameScene();
        engine->scenes.LoadSceneList();
        engine->scenes.LoadSceneNow("Main");
        engine->RunFrame(1.0 / 60.0);

        auto& facade = MainFacade::Instance();
        auto* game = facade.GetManager<GameManager>(ManagerName::GameManager);
        game->SetGameState(GameState::GameInit);
        for (int i = 0; i < 10; ++i)
            engine->RunFrame(1.0 / 60.0);
        game->SetGameState(GameState::Battle);
        // After the start-of-game refill: the predator outlives any number of bites.
        auto& vitals = *facade.GetManager<PlayerDataManager>(ManagerName::PlayerDataManager);
        vitals.HP = vitals.VP = vitals.Thirsty = vitals.Stamina = 1e30f;
        PlaceAnimalsInView();
        // Let them land and the camera settle behind the predator.
        for (int i = 0; i < 90; ++i)
            engine->RunFrame(1.0 / 60.0);
        if (frozen) HideUi();
        PlaceCameraBehindThePredator();
        // A frozen battle holds still from here (time scale 0), so every frame draws the same scene
        // and the engine's frames and the replay do equal work; the logic's own cost is what the
        // game_tick lines measure. The camera still settles on real time; the view is steady after.
        if (frozen) engine->time.SetTimeScale(0.0f);
        for (int i = 0; i < 120; ++i)
            engine->RunFrame(1.0 / 60.0);
    }
    ~MainWorld() {
        MainFacade::Instance().ReleaseGameScene();
        engine.reset();
        if (window) SDL_DestroyWindow(window);
        std::filesystem::remove_all(dataDir);
    }

    // Where the follow camera ends up, without waiting for it to fly there from the menu's view.
    void PlaceCameraBehindThePredator() {
        engine::Node* camera = engine->world.Find("Main Camera");
        engine::Node* player = engine->world.Find("Player");
        engine::Node* seat = player ? player->FindChild("SabertoothLP") : nullptr;
        engine::Node* point = seat ? seat->FindChild("CameraPoint") : nullptr;
        engine::Node* eye = seat ? seat->FindChild("EyePoint") : nullptr;
        if (!camera || !point || !eye) return;
        camera->transform.SetPosition(point->transform.Position());
        camera->transform.LookAt(eye->transform.Position());
    }

    // A fan 15 to 60 units ahead of the predator, dropped from above the ground.
    void PlaceAnimalsInView() {
        engine::Node* player = engine->world.Find("Player");
        engine::Node* model = player ? player->Child(0) : nullptr;
        if (!model) return;
        const glm::vec3 at = player->transform.Position();
        const glm::vec3 forward = model->transform.TransformDirection({0, 0, 1});
        const glm::vec3 right = model->transform.TransformDirection({1, 0, 0});
        for (int i = 0; i < Animals; ++i) {
            auto t = engine->resources.LoadTemplate(std::string("Prefab/Enemy/") + AllSpecies[i % 4]);
            if (!t) continue;
            const float ahead = 15.0f + static_cast<float>(i / 6) * 9.0f;
            const float across = (static_cast<float>(i % 6) - 2.5f) * ahead * 0.22f;
            engine::Node* animal = engine::Instantiate(*t);
            glm::vec3 p = at + forward * ahead + right * across;
            animal->transform.SetPosition({p.x, at.y + 6.0f, p.z});
        }
    }
    void HideUi() {
        std::vector<engine::Node*> todo;
        for (const auto& root : engine->world.Roots())
            todo.push_back(root.get());
        while (!todo.empty()) {
            engine::Node* n = todo.back();
            todo.pop_back();
            // Every canvas (the HUD, the shell's overlay, the HP bars) and the minimap's cameras:
            // the scene alone is drawn, as the direct replay draws it.
            if (n->GetComponent<engine::ui::Canvas>() || n->Name() == "MiniMapCircle") {
                n->SetActive(false);
                continue;
            }
            for (size_t i = 0; i < n->ChildCount(); ++i)
                todo.push_back(n->Child(i));
        }
    }
    static void Report(benchmark::State& state, const engine::RenderStats& s) {
        const int visible = s.instances - s.shadowCasters;
        state.counters["drawCallsPerVisibleObject"] =
            visible > 0 ? static_cast<double>(s.drawCalls) / visible : 0.0;
        state.counters["visibleObjects"] = visible;
        state.counters["triangles"] = static_cast<double>(s.triangles);
    }
};

}  // namespace bench
