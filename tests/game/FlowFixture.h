#pragma once
// A small game scene (tests/fixtures/game/Scenes/Flow.json: a predator with
// its camera markers, start points, a pre-placed enemy group, a main camera)
// with the seven managers registered in start-up order. The camera and the
// flow reach the predator's node directly, without the player's own set-up.
#include <gtest/gtest.h>

#include <memory>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "characters/PlayerManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/InputManager.h"
#include "player_data/PlayerDataManager.h"
#include "tests/support/game/GameFixture.h"
#include "views/UIManager.h"

namespace gametest {

class SceneCamera : public CameraManager {
public:
    engine::Node* target() const override { return GetNode().GetWorld().Find("Player"); }
};

class SceneGame : public GameManager {
public:
    bool focused = true;

protected:
    engine::Node* PlayerObject() const override { return GetNode().GetWorld().Find("Player"); }
    bool WindowFocused() const override { return focused; }
};

struct FlowOptions {
    // Systems added before the input system (the UI must see pointers first).
    std::function<void(engine::Engine&)> beforeInput;
};

struct Flow {
    testsupport::GameWorld game{"game"};
    engine::Engine& engine = *game.engine;
    engine::InputSystem* input = nullptr;
    InputManager* inputs = nullptr;
    CameraManager* camera = nullptr;
    SceneGame* flow = nullptr;
    // Frames of a tenth of a second: legs and moves come in round steps.
    static constexpr double Dt = 0.1;

    explicit Flow(const FlowOptions& options = {}) {
        if (options.beforeInput) options.beforeInput(engine);
        input = &engine.AddSystem(std::make_unique<engine::InputSystem>(engine.time));
        input->SetWindowSize({1280, 720});
        engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
        // Shell panels opened from the game (the side bar) animate with tweens.
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        auto scene = engine.resources.LoadJson("Scenes/Flow");
        EXPECT_TRUE(scene);
        if (scene) engine::BuildScene(engine.world, engine.resources, *scene, "Scenes/Flow");
        engine.world.CreateNode("UIRoot");
        MainFacade& f = MainFacade::Instance();
        f.AddManager(ManagerName::UIManager, std::make_shared<UIManager>());
        inputs = f.AddManager<InputManager>(ManagerName::InputManager);
        f.AddManager<PlayerManager>(ManagerName::PlayerManager);
        f.AddManager<PlayerDataManager>(ManagerName::PlayerDataManager);
        camera = f.AddManager<SceneCamera>(ManagerName::CameraManager);
        f.AddManager<AudioManager>(ManagerName::AudioManager);
        flow = f.AddManager<SceneGame>(ManagerName::GameManager);
        Frames(1);  // start handlers: the main menu
    }

    void Frames(int n) { game.Frames(n, Dt); }
    // Runs frames until the condition holds, at most `limit`; the frames it took.
    template <class F>
    int FramesUntil(F done, int limit = 1000) {
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    // By path from a root, inactive nodes included.
    engine::Node* Find(std::string_view path) const {
        const size_t slash = path.find('/');
        const std::string_view root = path.substr(0, slash);
        for (const auto& r : engine.world.Roots()) {
            if (r->Name() != root) continue;
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
        }
        return nullptr;
    }
    glm::vec3 At(std::string_view path) const { return Find(path)->transform.Position(); }
    engine::Transform& Camera() const { return Find("Main Camera")->transform; }
    size_t Enemies() const { return Find("EnemyPoint")->ChildCount(); }
    void AddEnemies(size_t n) {
        for (size_t i = 0; i < n; ++i)
            engine.world.CreateNode("Placed", Find("EnemyPoint"));
    }
    // Index of the first log line containing the text, or -1.
    int LogIndex(std::string_view text, int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < game.log.size(); ++i) {
            if (game.log[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace gametest
