#pragma once
// A game scene for the characters: physics, animation and a ground plane, the
// predator made from the fixture template, and the managers the characters
// call, attached directly (no start-up command, so no game flow runs).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "characters/EnemyManager.h"
#include "characters/PlayerManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "game/InputManager.h"
#include "player_data/PlayerDataManager.h"
#include "tests/support/game/GameFixture.h"

namespace chartest {

constexpr double Dt = 0.02;  // one physics step per frame

// The game flow without its start: the state stays as stored and time runs.
class StillGameManager : public GameManager {
public:
    void Start() override {}
};

struct CharacterWorld : ::testing::Test {
    testsupport::GameWorld game{"characters"};
    engine::World& world = game.engine->world;
    engine::Node* playerNode = nullptr;
    InputManager* input = nullptr;
    PlayerManager* player = nullptr;
    PlayerDataManager* data = nullptr;
    AudioManager* audio = nullptr;

    // Off: the scene has no "Player", so the manager makes one.
    bool scenePlayer = true;

    void SetUp() override {
        game.engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine::AnimationSystem::Install(*game.engine);
        engine::Node* ground = world.CreateNode("Ground");
        ground->transform.SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {1000, 1, 1000};
        if (scenePlayer) playerNode = Spawn("Prefab/Player", {0, 0.5f, 0});
        AttachManagers();
    }

    void AttachManagers() {
        MainFacade& f = MainFacade::Instance();
        input = f.AddManager<InputManager>(ManagerName::InputManager);
        player = f.AddManager<PlayerManager>(ManagerName::PlayerManager);
        data = f.AddManager<PlayerDataManager>(ManagerName::PlayerDataManager);
        audio = f.AddManager<AudioManager>(ManagerName::AudioManager);
    }

    GameManager* AttachGameFlow() {
        return MainFacade::Instance().AddManager<StillGameManager>(ManagerName::GameManager);
    }

    engine::Node* Spawn(const std::string& path, glm::vec3 at) {
        auto source = game.engine->resources.LoadTemplate(path);
        EXPECT_TRUE(source) << path;
        return source ? engine::Instantiate(*source, at, glm::quat(1, 0, 0, 0)) : nullptr;
    }
    EnemyManager* SpawnEnemy(const std::string& species, glm::vec3 at) {
        engine::Node* n = Spawn("Prefab/Enemy/" + species, at);
        return n ? n->GetComponent<EnemyManager>() : nullptr;
    }

    // The joystick at (x, y), with the values the input manager derives from it.
    void Stick(float x, float y) {
        input->SetValue({x, y});
        input->targetPosition = glm::length(glm::vec2(x, y));
        input->isForward = y > 0.1f;
        input->isBack = y < -0.1f;
    }

    void Frames(int n) { game.Frames(n, Dt); }
    double Now() const { return game.engine->time.Time(); }
    // Runs frames until the condition holds; the game time that took, or -1.
    double SecondsUntil(const std::function<bool()>& done, double limit = 30.0) {
        const double start = Now();
        while (Now() - start < limit) {
            Frames(1);
            if (done()) return Now() - start;
        }
        return -1.0;
    }

    static int StateOf(const std::unique_ptr<FSMSystem>& machine) {
        return machine && machine->currentState ? machine->currentState->ID : 0;
    }
    int PlayerState() const { return StateOf(player->playFSMSystem); }

    bool Playing(const std::string& clip) const {
        for (auto* s : world.Find("GameManager")->GetComponents<engine::AudioSource>()) {
            if (s->IsPlaying() && s->Clip() && s->Clip()->Name() == clip) return true;
        }
        return false;
    }
    int LogCount(const std::string& line) const {
        return static_cast<int>(std::count(game.log.begin(), game.log.end(), line));
    }
};

}  // namespace chartest
