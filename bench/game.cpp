// The game scene's logic at scale: the predator and N animals from their real templates (models,
// animators, bodies, AI) on flat ground, one fixed step plus one frame per iteration, without
// drawing.
// - game_tick_30_animals: that tick with 30 animals in the predator's sight, against bare Bullet
//   stepping the same bodies (the floor of the physics alone);
// - animals_3000_vs_300: the same tick with 3000 animals over 300, at the same spacing (linear
//   is 10).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ConstTables.h"
#include "app/MainFacade.h"
#include "bench/Ratio.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameManager.h"
#include "player_data/PlayerDataManager.h"

namespace {

constexpr double kStep = 0.02;  // one fixed step per frame
constexpr float kSpacing = 6.0f;
const char* const kSpecies[] = {"Wolf", "Deer", "Hare", "Mammoth"};

// Animals on a square grid around the predator, kSpacing apart: 30 of them all within sight.
std::vector<glm::vec3> AnimalSpots(int count) {
    std::vector<glm::vec3> spots;
    int side = 1;
    while (side * side < count + 1)
        ++side;
    for (int i = 0; static_cast<int>(spots.size()) < count; ++i) {
        float x = (static_cast<float>(i % side) - static_cast<float>(side) / 2.0f) * kSpacing;
        float z = (static_cast<float>(i / side) - static_cast<float>(side) / 2.0f) * kSpacing;
        if (std::abs(x) < 3.0f && std::abs(z) < 3.0f) continue;  // the predator's place
        spots.emplace_back(x, 0.02f, z);
    }
    return spots;
}

struct GameScene {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;

    explicit GameScene(int animals) {
        dataDir = std::filesystem::temp_directory_path() / ("sabrewild-bench-" + std::to_string(animals));
        std::filesystem::remove_all(dataDir);
        engine = std::make_unique<engine::Engine>();
        engine->AddService(std::make_unique<engine::PreferenceStore>(dataDir));
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine::AnimationSystem::Install(*engine);
        MainFacade::Instance().ReleaseGameScene();
        engine::World& world = engine->world;
        engine::Node* ground = world.CreateNode("Ground");
        ground->SetLayer("Ground");
        ground->transform.SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {8000, 1, 8000};
        world.CreateNode("UIRoot");
        world.CreateNode("GameManager");
        Place("Prefab/Player", {0, 0.02f, 0});
        MainFacade::Instance().StartUp();
        int i = 0;
        for (const glm::vec3& spot : AnimalSpots(animals)) {
            Place(std::string("Prefab/Enemy/") + kSpecies[i++ % 4], spot);
        }
        auto& facade = MainFacade::Instance();
        engine->RunFrame(kStep);
        // A battle at time scale 1, entered as a game enters it; once the start-of-game refill is
        // done, the predator is made to outlive any number of bites.
        auto* game = facade.GetManager<GameManager>(ManagerName::GameManager);
        game->SetGameState(GameState::GameInit);
        for (int f = 0; f < 10; ++f)
            engine->RunFrame(kStep);
        game->SetGameState(GameState::Battle);
        Immortal(*facade.GetManager<PlayerDataManager>(ManagerName::PlayerDataManager));
        for (int f = 0; f < 20; ++f)
            engine->RunFrame(kStep);
    }
    ~GameScene() {
        MainFacade::Instance().ReleaseGameScene();
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }
    static void Immortal(PlayerDataManager& vitals) {
        vitals.HP = vitals.VP = vitals.Thirsty = vitals.Stamina = 1e30f;
    }
    void Place(const std::string& templatePath, glm::vec3 at) {
        auto t = engine->resources.LoadTemplate(templatePath);
        if (!t) return;
        engine::Node* node = engine::Instantiate(*t);
        if (node) node->transform.SetPosition(at);
    }
};

void BM_GameTick(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.engine->RunFrame(kStep);
}
// Fixed iteration counts: building (and tearing down) thousands of animals takes far longer than
// ticking them, so the scene is built once per run instead of once per trial run.
BENCHMARK(BM_GameTick)->Arg(30)->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameTick)->Arg(300)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameTick)->Arg(3000)->Iterations(60)->Unit(benchmark::kMicrosecond);

// The same 31 bodies (the predator's and the animals' boxes) on the same ground, stepped by
// Bullet's ordinary set-up.
void BM_BareBulletTick(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0, -9.81f, 0});
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto add = [&](btVector3 half, btVector3 at, float mass) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        bodies.push_back(
            std::make_unique<btRigidBody>(mass, motions.back().get(), shapes.back().get(), inertia));
        if (mass > 0) {
            bodies.back()->setAngularFactor(0);
            // The animals keep moving in a battle, so their bodies never fall asleep.
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(bodies.back().get());
    };
    add({4000, 0.5f, 4000}, {0, -0.5f, 0}, 0);
    add({0.45f, 0.85f, 1.6f}, {0, 0.87f, 0}, 200);
    const btVector3 halves[] = {
        {0.28f, 0.6f, 1.05f}, {0.3f, 0.8f, 1.1f}, {0.23f, 0.35f, 0.5f}, {1.2f, 2.2f, 2.8f}};
    int i = 0;
    for (const glm::vec3& spot : AnimalSpots(static_cast<int>(state.range(0)))) {
        const btVector3 half = halves[i++ % 4];
        add(half, {spot.x, spot.y + half.y(), spot.z}, 50);
    }
    for (int f = 0; f < 30; ++f)
        world.stepSimulation(static_cast<btScalar>(kStep), 0);
    for (auto _ : state)
        world.stepSimulation(static_cast<btScalar>(kStep), 0);
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
}
BENCHMARK(BM_BareBulletTick)->Arg(30)->Unit(benchmark::kMicrosecond);

SW_RATIO("game_tick_30_animals", "BM_GameTick/30", "BM_BareBulletTick/30");
SW_RATIO("animals_3000_vs_300", "BM_GameTick/3000", "BM_GameTick/300");

}  // namespace
