// The game scene's logic at scale: the predator and N animals from their real templates (models,
// animators, bodies, AI) on flat terrain, one fixed step plus one frame per iteration, without
// drawing.
// - game_tick_30_animals: that tick with 30 animals in the predator's sight, against bare Bullet
//   replaying the same bodies through the same steps (below): what the engine and the game cost
//   over the physics itself;
// - active_animals_300_vs_30: the same tick with 300 animals over 30, wolves and deer in rings
//   around the predator, within its sight and the camera's view, so each chases or flees, over the
//   same frames of the battle (linear is 10).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "bench/Ratio.h"
#include "characters/EnemyManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/Terrain.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameManager.h"
#include "player_data/PlayerDataManager.h"

namespace {

constexpr double StepSeconds = 0.02;  // one fixed step per frame
constexpr float Spacing = 6.0f;
constexpr int GameTicks30 = 4000;
constexpr int ScaleFrames = 200;
// The rings of active animals, wolves and deer: the innermost radius and the spacing along and
// between rings, so that the outermost of 300 is still within their sight (30). Mammoths, longer
// than the spacing, would start inside their neighbours.
constexpr float RingInner = 5.0f;
constexpr float RingSpacing = 2.8f;
const char* const RingSpecies[] = {"Wolf", "Deer"};
// Each repetition builds its scene afresh; the runner interleaves them, and the ratios compare the
// fastest repetition of each side, so a busy spell of the machine does not land on one side.
constexpr int Repetitions = 7;
const char* const AllSpecies[] = {"Wolf", "Deer", "Hare", "Mammoth"};

// Animals on a square grid around the predator, Spacing apart: 30 of them all within sight.
std::vector<glm::vec3> AnimalSpots(int count) {
    std::vector<glm::vec3> spots;
    int side = 1;
    while (side * side < count + 1)
        ++side;
    for (int i = 0; static_cast<int>(spots.size()) < count; ++i) {
        float x = (static_cast<float>(i % side) - static_cast<float>(side) / 2.0f) * Spacing;
        float z = (static_cast<float>(i / side) - static_cast<float>(side) / 2.0f) * Spacing;
        if (std::abs(x) < 3.0f && std::abs(z) < 3.0f) continue;  // the predator's place
        spots.emplace_back(x, 0.02f, z);
    }
    return spots;
}

// Pairs of shapes that touch after a step.
int Touching(btDispatcher& dispatcher) {
    int touching = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
    return touching;
}

// Animals on rings around the predator, RingSpacing apart along a ring and between rings.
std::vector<glm::vec3> RingSpots(int count) {
    std::vector<glm::vec3> spots;
    for (float r = RingInner; static_cast<int>(spots.size()) < count; r += RingSpacing) {
        const int onRing = static_cast<int>(2.0f * 3.14159265f * r / RingSpacing);
        for (int k = 0; k < onRing && static_cast<int>(spots.size()) < count; ++k) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(k) / static_cast<float>(onRing);
            spots.emplace_back(r * std::cos(a), 0.02f, r * std::sin(a));
        }
    }
    return spots;
}

struct GameScene {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;

    explicit GameScene(int animals) : GameScene(animals, AnimalSpots(animals), AllSpecies) {}
    template <size_t N>
    GameScene(int animals, const std::vector<glm::vec3>& spots, const char* const (&species)[N]) {
        dataDir = std::filesystem::temp_directory_path() / ("sabrewild-bench-" + std::to_string(animals));
        std::filesystem::remove_all(dataDir);
        engine = std::make_unique<engine::Engine>();
        engine->AddService(std::make_unique<engine::PreferenceStore>(dataDir));
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine::AnimationSystem::Install(*engine);
        MainFacade::Instance().ReleaseGameScene();
        engine::World& world = engine->world;
        // Flat ground of the game's kind: a height field, whose contacts and friction are the
        // terrain's, not a box's.
        engine::Node* ground = world.CreateNode("Ground");
        ground->SetLayer("Ground");
        ground->transform.SetPosition({-4000, 0, -4000});
        engine::HeightField field;
        field.samplesX = field.samplesZ = 65;
        field.cellSize = 125.0f;
        field.heights.assign(65 * 65, 0.0f);
        ground->AddComponent<engine::Terrain>()->SetField(field);
        ground->AddComponent<engine::TerrainCollider>();
        world.CreateNode("UIRoot");
        world.CreateNode("GameManager");
        // The scene's camera, which the camera manager flies and which decides what is in view.
        Place("Prefab/GameWorld/MainCamera", {500, 100, -100});
        Place("Prefab/Player", {0, 0.02f, 0});
        MainFacade::Instance().StartUp();
        int i = 0;
        for (const glm::vec3& spot : spots) {
            Place(std::string("Prefab/Enemy/") + species[i++ % N], spot);
        }
        auto& facade = MainFacade::Instance();
        engine->RunFrame(StepSeconds);
        // A battle at time scale 1, entered as a game enters it; once the start-of-game refill is
        // done, the predator is made to outlive any number of bites.
        auto* game = facade.GetManager<GameManager>(ManagerName::GameManager);
        game->SetGameState(GameState::GameInit);
        for (int f = 0; f < 10; ++f)
            engine->RunFrame(StepSeconds);
        game->SetGameState(GameState::Battle);
        Immortal(*facade.GetManager<PlayerDataManager>(ManagerName::PlayerDataManager));
        for (int f = 0; f < 20; ++f)
            engine->RunFrame(StepSeconds);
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
    btDispatcher& contacts = *scene.engine->Get<engine::PhysicsWorld>().BulletWorld().getDispatcher();
    double pairs = 0;
    for (auto _ : state) {
        scene.engine->RunFrame(StepSeconds);
        pairs += Touching(contacts);
    }
    // Touching pairs per step, to check that the bare baseline resolves as many.
    state.counters["pairs"] = benchmark::Counter(pairs, benchmark::Counter::kAvgIterations);
}
// Fixed iteration counts: building (and tearing down) thousands of animals takes far longer than
// ticking them, so the scene is built once per run instead of once per trial run.
BENCHMARK(BM_GameTick)
    ->Arg(30)
    ->Iterations(GameTicks30)
    ->Repetitions(Repetitions)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
// The animals in rings around the predator, at both sizes over the same frames of the battle: its
// first seconds, when every animal turns to chase or flee.
void BM_ActiveAnimals(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    GameScene scene(count, RingSpots(count), RingSpecies);
    for (auto _ : state)
        scene.engine->RunFrame(StepSeconds);
    // The share of animals running at the end of the run (chasing or fleeing): shows they are active.
    double moving = 0;
    const auto animals = scene.engine->world.FindComponents<EnemyManager>();
    for (const EnemyManager* animal : animals) {
        const engine::Rigidbody* body = animal->mRigidboy.Get();
        const glm::vec3 v = body ? body->Velocity() : glm::vec3(0.0f);
        moving += glm::length(glm::vec2(v.x, v.z)) > 0.5f ? 1 : 0;
    }
    state.counters["moving"] = animals.empty() ? 0.0 : moving / static_cast<double>(animals.size());
}
BENCHMARK(BM_ActiveAnimals)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(ScaleFrames)
    ->Repetitions(Repetitions)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Every step of the game's own physics, as the step began: each collision object's place and
// velocity after the game's logic and the engine's syncing have set them.
struct BodyState {
    btTransform transform;
    btVector3 velocity;
    int activation;
};
using StepRecord = std::vector<BodyState>;

void RecordStep(btDynamicsWorld* world, btScalar) {
    auto* steps = static_cast<std::vector<StepRecord>*>(world->getWorldUserInfo());
    const btCollisionObjectArray& objects = world->getCollisionObjectArray();
    StepRecord& step = steps->emplace_back(static_cast<size_t>(objects.size()));
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* body = btRigidBody::upcast(objects[i]);
        step[static_cast<size_t>(i)] = {objects[i]->getWorldTransform(),
                                        body ? body->getLinearVelocity() : btVector3(0, 0, 0),
                                        objects[i]->getActivationState()};
    }
}

struct Replay {
    const std::vector<StepRecord>* steps = nullptr;
    size_t next = 0;
};

void ReplayStep(btDynamicsWorld* world, btScalar) {
    auto& replay = *static_cast<Replay*>(world->getWorldUserInfo());
    const StepRecord& step = (*replay.steps)[replay.next];
    replay.next = (replay.next + 1) % replay.steps->size();
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const BodyState& s = step[static_cast<size_t>(i)];
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (body) {
            body->setWorldTransform(s.transform);
            body->setLinearVelocity(s.velocity);
            body->forceActivationState(s.activation);
        } else if (!(objects[i]->getWorldTransform() == s.transform)) {
            // Bullet leaves the bounds of shapes without a body as they were; the engine
            // refreshes them when they move.
            objects[i]->setWorldTransform(s.transform);
            world->updateSingleAabb(objects[i]);
        }
    }
}

// Bare Bullet doing the game's physical work: a copy of the game scene's collision objects (its
// shapes, masses, factors, damping, friction, filters and layer filter, in the same order) in a
// plain world with the game's solver settings, each step started from the places and velocities
// the game's bodies had at the same step of a recorded 30-animal battle. Both sides resolve the
// contacts of animals that chase, bump and bite (the "pairs" counters show how many touch per
// step on each side), so the ratio is what the engine and the game add over the physics itself:
// AI, animation, node syncing, sound, timers and the frame.
void BM_BareBulletTick(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)));
    btDiscreteDynamicsWorld& game = scene.engine->Get<engine::PhysicsWorld>().BulletWorld();
    std::vector<StepRecord> steps;
    game.setInternalTickCallback(RecordStep, &steps, true);
    // The steps the game's side times, after the same start; the fixed iteration count replays
    // each exactly once, from the first, in every repetition.
    for (int f = 0; f < GameTicks30; ++f)
        scene.engine->RunFrame(StepSeconds);
    game.setInternalTickCallback(nullptr, nullptr, true);
    const btCollisionObjectArray& source = game.getCollisionObjectArray();
    // The replay maps objects by their place in the array, so the array must not change.
    for (const StepRecord& step : steps) {
        if (step.size() != static_cast<size_t>(source.size())) {
            state.SkipWithError("the game's collision objects changed while recording");
            return;
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(
        game.getBroadphase()->getOverlappingPairCache()->getOverlapFilterCallback());
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(game.getGravity());
    world.getSolverInfo() = game.getSolverInfo();
    world.setForceUpdateAllAabbs(game.getForceUpdateAllAabbs());
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < source.size(); ++i) {
        const btCollisionObject& from = *source[i];
        const btBroadphaseProxy& proxy = *from.getBroadphaseHandle();
        if (const btRigidBody* body = btRigidBody::upcast(&from)) {
            const btScalar mass = body->getInvMass() > 0 ? 1 / body->getInvMass() : 0;
            btVector3 inertia(0, 0, 0);
            if (mass > 0) from.getCollisionShape()->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(
                mass, nullptr, const_cast<btCollisionShape*>(from.getCollisionShape()), inertia);
            info.m_startWorldTransform = from.getWorldTransform();
            auto copy = std::make_unique<btRigidBody>(info);
            copy->setLinearFactor(body->getLinearFactor());
            copy->setAngularFactor(body->getAngularFactor());
            copy->setDamping(body->getLinearDamping(), body->getAngularDamping());
            copy->setGravity(body->getGravity());
            copy->setFlags(body->getFlags());
            objects.push_back(std::move(copy));
        } else {
            objects.push_back(std::make_unique<btCollisionObject>());
            objects.back()->setCollisionShape(const_cast<btCollisionShape*>(from.getCollisionShape()));
            objects.back()->setWorldTransform(from.getWorldTransform());
        }
        btCollisionObject& to = *objects.back();
        to.setCollisionFlags(from.getCollisionFlags());
        to.forceActivationState(from.getActivationState());
        to.setFriction(from.getFriction());
        to.setRestitution(from.getRestitution());
        to.setRollingFriction(from.getRollingFriction());
        to.setUserPointer(from.getUserPointer());
        to.setUserIndex(from.getUserIndex());
        to.setUserIndex2(from.getUserIndex2());
        if (auto* body = btRigidBody::upcast(&to))
            world.addRigidBody(body, proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
        else
            world.addCollisionObject(&to, proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
    }
    Replay replay{&steps};
    world.setInternalTickCallback(ReplayStep, &replay, true);
    double pairs = 0;
    for (auto _ : state) {
        world.stepSimulation(static_cast<btScalar>(StepSeconds), 0, static_cast<btScalar>(StepSeconds));
        pairs += Touching(dispatcher);
    }
    state.counters["pairs"] = benchmark::Counter(pairs, benchmark::Counter::kAvgIterations);
    for (auto& object : objects)
        world.removeCollisionObject(object.get());
}
BENCHMARK(BM_BareBulletTick)
    ->Arg(30)
    ->Iterations(GameTicks30)
    ->Repetitions(Repetitions)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

SW_RATIO("game_tick_30_animals", "BM_GameTick/30", "BM_BareBulletTick/30");
SW_AGREE("game_tick_30_animals", "pairs", 0.02);
SW_RATIO("active_animals_300_vs_30", "BM_ActiveAnimals/300", "BM_ActiveAnimals/30");

}  // namespace
