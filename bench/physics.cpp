// One physics tick of 300 or 3000 boxes and spheres over a height field, half
// of them resting (asleep) and half falling, through the engine (nodes,
// components, PhysicsWorld::FixedStep with its transform sync and trigger
// pass) against the same bodies stepped by bare Bullet code; and the set-up of
// the 3000 bodies on both sides. Every round of ticks starts both sides from
// one recorded state (BulletReplay.h), so each round replays the same falls
// and landings and the two sides do the same work; within a round they step
// in turn.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench/BulletReplay.h"
#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/HeightField.h"
#include "engine/core/Node.h"
#include "engine/core/Terrain.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace {

constexpr int FewBodies = 300;
constexpr int ManyBodies = 3000;
constexpr int TicksPerRound = 100;
// Long enough for the resting half to fall asleep (Bullet waits two seconds).
constexpr int SettleTicks = 200;
constexpr int Repetitions = 25;
constexpr float StepSeconds = 0.02f;
constexpr float Half = 0.5f;  // box half size and sphere radius

engine::HeightField Field() {
    engine::TerrainShape shape;
    shape.samples = 65;
    shape.cellSize = 4.0f;
    shape.heightScale = 10.0f;
    shape.featureSize = 80.0f;
    return engine::GenerateHeightField(shape);
}

struct Spawn {
    glm::vec3 position;
    bool sphere;
    bool falls;
};

// A grid over the field (20 x 15 or 60 x 50); every other body starts on the
// ground, the rest between 8 and 14 units above it.
std::vector<Spawn> Spawns(const engine::HeightField& field, int count) {
    const int columns = count > FewBodies ? 60 : 20;
    const float dx = 220.0f / static_cast<float>(columns);
    const float dz = 280.0f / static_cast<float>(columns);
    std::vector<Spawn> spawns;
    for (int i = 0; i < count; ++i) {
        float x = 20.0f + static_cast<float>(i % columns) * dx;
        float z = 20.0f + static_cast<float>(i / columns) * dz;
        bool falls = i % 2 == 1;
        float ground = field.Sample(x, z) + Half + 0.3f;
        spawns.push_back(
            {{x, falls ? ground + 8.0f + static_cast<float>(i % 7) : ground, z}, i % 3 == 0, falls});
    }
    return spawns;
}

// The engine's side: a terrain and the bodies as nodes with components.
struct EngineScene {
    engine::Engine e;
    engine::PhysicsWorld& physics;
    std::vector<Spawn> spawns;
    std::vector<engine::Rigidbody*> bodies;
    std::vector<btRigidBody*> native;  // the bodies' Bullet objects, in spawn order, once restored

    explicit EngineScene(int count) : physics(e.AddSystem(std::make_unique<engine::PhysicsWorld>())) {
        const engine::HeightField field = Field();
        engine::Node* ground = e.world.CreateNode("Terrain");
        ground->AddComponent<engine::Terrain>()->SetField(field);
        ground->AddComponent<engine::TerrainCollider>();
        spawns = Spawns(field, count);
        for (int i = 0; i < count; ++i) {
            engine::Node* n = e.world.CreateNode("Body" + std::to_string(i));
            n->transform.SetPosition(spawns[i].position);
            if (spawns[i].sphere) {
                n->AddComponent<engine::SphereCollider>()->radius = Half;
            } else {
                n->AddComponent<engine::BoxCollider>()->size = glm::vec3(2 * Half);
            }
            bodies.push_back(n->AddComponent<engine::Rigidbody>());
        }
    }

    void Step() { physics.FixedStep(StepSeconds); }

    btDiscreteDynamicsWorld& World() { return physics.BulletWorld(); }

    // Bullet's bodies in spawn order, found by where they start.
    std::vector<btRigidBody*> Native() {
        physics.SyncTransforms();
        // By place, in one pass: a search of every spawn per body would cost the set-up
        // benchmark more than the engine's own set-up does.
        std::map<std::tuple<float, float, float>, size_t> spawnAt;
        for (size_t k = 0; k < spawns.size(); ++k)
            spawnAt[{spawns[k].position.x, spawns[k].position.y, spawns[k].position.z}] = k;
        std::vector<btRigidBody*> found(spawns.size(), nullptr);
        btCollisionObjectArray& objects = World().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btRigidBody* rb = btRigidBody::upcast(objects[i]);
            if (!rb) continue;
            const btVector3& o = rb->getWorldTransform().getOrigin();
            auto at = spawnAt.find({o.x(), o.y(), o.z()});
            if (at != spawnAt.end()) found[at->second] = rb;
        }
        for (btRigidBody* rb : found) {
            if (!rb) throw std::runtime_error("a body is not where it was spawned");
        }
        return found;
    }

    // The nodes go where the bodies go, so that no node counts as moved by code.
    void Restore(const std::vector<bench::BodyState>& states) {
        // Found at the first restore, while every body is where it was spawned, not when the
        // scene is built: the search is the benchmark's own, and the set-up benchmark would time
        // it as the engine's (the bare side has its list as it builds).
        if (native.empty()) native = Native();
        for (size_t i = 0; i < bodies.size(); ++i) {
            const btVector3& o = states[i].pose.getOrigin();
            const btQuaternion q = states[i].pose.getRotation();
            bodies[i]->GetTransform().SetPosition(glm::vec3(o.x(), o.y(), o.z()));
            bodies[i]->GetTransform().SetRotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
        }
        physics.SyncTransforms();
        bench::RestoreWorld(World(), native, states);
    }

    size_t Count() const { return physics.BodyCount(); }
};

// The same set-up as PhysicsWorld's, written directly against Bullet.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<float> heights;
    std::unique_ptr<btHeightfieldTerrainShape> terrain;
    std::unique_ptr<btCollisionObject> ground;
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btSphereShape> sphere;
    std::vector<Spawn> spawns;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> native;

    explicit BareScene(int count) {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        const engine::HeightField field = Field();
        heights = field.heights;
        float low = field.MinHeight() - 0.01f, high = field.MaxHeight() + 0.01f;
        terrain = std::make_unique<btHeightfieldTerrainShape>(field.samplesX, field.samplesZ, heights.data(),
                                                              low, high, 1, false);
        terrain->setLocalScaling(btVector3(field.cellSize, 1, field.cellSize));
        ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(terrain.get());
        ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground->setWorldTransform(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(field.Width() * 0.5f, (low + high) * 0.5f, field.Depth() * 0.5f)));
        world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        ground->forceActivationState(ISLAND_SLEEPING);

        box = std::make_unique<btBoxShape>(btVector3(Half, Half, Half));
        box->setMargin(std::min(0.04f, 0.2f * Half));
        sphere = std::make_unique<btSphereShape>(Half);
        spawns = Spawns(field, count);
        const btScalar angularDamping = 1.0f - std::exp(-0.05f);
        for (const Spawn& s : spawns) {
            btCollisionShape* shape = s.sphere ? static_cast<btCollisionShape*>(sphere.get()) : box.get();
            btVector3 inertia;
            shape->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setDamping(0.0f, angularDamping);
            world.addRigidBody(body.get());
            native.push_back(body.get());
            bodies.push_back(std::move(body));
        }
    }

    ~BareScene() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        world.removeCollisionObject(ground.get());
    }
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    void Step() { world.stepSimulation(StepSeconds, 0, StepSeconds); }

    btDiscreteDynamicsWorld& World() { return world; }

    void Restore(const std::vector<bench::BodyState>& states) { bench::RestoreWorld(world, native, states); }

    void Lift() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (!spawns[i].falls) continue;
            btRigidBody& b = *bodies[i];
            btTransform t(btQuaternion::getIdentity(),
                          btVector3(spawns[i].position.x, spawns[i].position.y, spawns[i].position.z));
            b.setWorldTransform(t);
            b.setInterpolationWorldTransform(t);
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.activate(true);
        }
    }

    size_t Count() const { return bodies.size(); }
};

// The state every round starts from: the resting half settled and asleep, the
// falling half lifted back to where it started, still.
const std::vector<bench::BodyState>& Recorded(int count) {
    auto record = [](int n) {
        BareScene scene(n);
        for (int i = 0; i < SettleTicks; ++i)
            scene.Step();
        scene.Lift();
        return bench::RecordBodies(scene.native);
    };
    static const std::vector<bench::BodyState> few = record(FewBodies);
    static const std::vector<bench::BodyState> many = record(ManyBodies);
    return count == FewBodies ? few : many;
}

// One scene of each size and side for the whole run: a round costs no
// set-up beyond putting both back into the recorded state. One round is
// played before the first timed one, so Bullet's pools are full.
template <class Scene>
Scene& Shared(int count) {
    auto warm = [](Scene& scene, int n) -> Scene& {
        scene.Restore(Recorded(n));
        for (int i = 0; i < TicksPerRound; ++i)
            scene.Step();
        return scene;
    };
    // Built inside the first call, after what the engine's storage needs: gone before it at exit.
    if (count == FewBodies) {
        static Scene few(FewBodies);
        static Scene& ready = warm(few, FewBodies);
        return ready;
    }
    static Scene many(ManyBodies);
    static Scene& ready = warm(many, ManyBodies);
    return ready;
}

// The two sides step in turn, each step timed on its own, and the side that
// goes first changes every step: a busy spell of a shared machine, or caches
// warmed by the other side, fall on both alike. Awake bodies and contact
// manifolds per step show that both replay the same physics; they are
// counted outside the timed steps.
void BM_PhysicsTickPaired(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    EngineScene& engineSide = Shared<EngineScene>(count);
    BareScene& bareSide = Shared<BareScene>(count);
    engineSide.Restore(Recorded(count));
    bareSide.Restore(Recorded(count));
    auto timed = [](auto& scene) {
        const Clock::time_point start = Clock::now();
        scene.Step();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    double engineTime = 0, bareTime = 0;
    double awake[2] = {0, 0}, manifolds[2] = {0, 0};
    bool engineFirst = true;
    for (auto _ : state) {
        if (engineFirst) {
            engineTime += timed(engineSide);
            bareTime += timed(bareSide);
        } else {
            bareTime += timed(bareSide);
            engineTime += timed(engineSide);
        }
        engineFirst = !engineFirst;
        awake[0] += bench::AwakeBodies(engineSide.native);
        awake[1] += bench::AwakeBodies(bareSide.native);
        manifolds[0] += bench::ContactManifolds(engineSide.World());
        manifolds[1] += bench::ContactManifolds(bareSide.World());
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineTime / steps;
    state.counters["bare_us"] = bareTime / steps;
    state.counters["bodies"] = static_cast<double>(engineSide.Count());
    state.counters["awake"] = awake[0] / steps;
    state.counters["awake_bare"] = awake[1] / steps;
    state.counters["manifolds"] = manifolds[0] / steps;
    state.counters["manifolds_bare"] = manifolds[1] / steps;
}

// Spawning a herd: building every body, the first step, and taking it all down.
template <class Scene>
void BM_PhysicsSetup(benchmark::State& state) {
    for (auto _ : state) {
        Scene scene(static_cast<int>(state.range(0)));
        scene.Step();
        benchmark::DoNotOptimize(scene.Count());
    }
}

void BM_PhysicsSetupEngine(benchmark::State& state) {
    BM_PhysicsSetup<EngineScene>(state);
}
void BM_PhysicsSetupBareBullet(benchmark::State& state) {
    BM_PhysicsSetup<BareScene>(state);
}

}  // namespace

// A repetition is one whole round of both sides from the recorded state; the
// medians of many steady the figure on a busy machine.
BENCHMARK(BM_PhysicsTickPaired)
    ->Arg(FewBodies)
    ->Arg(ManyBodies)
    ->Iterations(TicksPerRound)
    ->Repetitions(Repetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsSetupEngine)
    ->Arg(ManyBodies)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsSetupBareBullet)
    ->Arg(ManyBodies)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
// Ratios name benchmarks without their iteration counts.
SW_RATIO("physics_tick_300_bodies", "BM_PhysicsTickPaired/300", "BM_PhysicsTickPaired/300", "engine_us",
         "bare_us");
SW_RATIO("physics_tick_3000_bodies", "BM_PhysicsTickPaired/3000", "BM_PhysicsTickPaired/3000", "engine_us",
         "bare_us");
SW_RATIO("physics_setup_3000_bodies", "BM_PhysicsSetupEngine/3000", "BM_PhysicsSetupBareBullet/3000");
