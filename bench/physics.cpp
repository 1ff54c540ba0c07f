// One physics tick of 300 or 3000 boxes and spheres over a height field, half
// of them resting and half falling (they are lifted back every round), through
// the engine (nodes, components, PhysicsWorld::FixedStep with its transform
// sync and trigger pass) against the same bodies stepped by bare Bullet code.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

constexpr int kTicksPerRound = 100;
constexpr int kWarmUpTicks = 60;
constexpr float kStep = 0.02f;
constexpr float kHalf = 0.5f;  // box half size and sphere radius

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
    const int columns = count > 300 ? 60 : 20;
    const float dx = 220.0f / static_cast<float>(columns);
    const float dz = 280.0f / static_cast<float>(columns);
    std::vector<Spawn> spawns;
    for (int i = 0; i < count; ++i) {
        float x = 20.0f + static_cast<float>(i % columns) * dx;
        float z = 20.0f + static_cast<float>(i / columns) * dz;
        bool falls = i % 2 == 1;
        float ground = field.Sample(x, z) + kHalf + 0.3f;
        spawns.push_back(
            {{x, falls ? ground + 8.0f + static_cast<float>(i % 7) : ground, z}, i % 3 == 0, falls});
    }
    return spawns;
}

void BM_PhysicsTickEngine(benchmark::State& state) {
    engine::Engine e;
    auto& physics = e.AddSystem(std::make_unique<engine::PhysicsWorld>());
    const engine::HeightField field = Field();
    engine::Node* ground = e.world.CreateNode("Terrain");
    ground->AddComponent<engine::Terrain>()->SetField(field);
    ground->AddComponent<engine::TerrainCollider>();
    const int count = static_cast<int>(state.range(0));
    const std::vector<Spawn> spawns = Spawns(field, count);
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        engine::Node* n = e.world.CreateNode("Body" + std::to_string(i));
        n->transform.SetPosition(spawns[i].position);
        if (spawns[i].sphere) {
            n->AddComponent<engine::SphereCollider>()->radius = kHalf;
        } else {
            n->AddComponent<engine::BoxCollider>()->size = glm::vec3(2 * kHalf);
        }
        bodies.push_back(n->AddComponent<engine::Rigidbody>());
    }
    auto lift = [&] {
        for (int i = 0; i < count; ++i) {
            if (!spawns[i].falls) continue;
            bodies[i]->GetTransform().SetPosition(spawns[i].position);
            bodies[i]->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
            bodies[i]->SetVelocity(glm::vec3(0));
            bodies[i]->SetAngularVelocity(glm::vec3(0));
        }
        physics.SyncTransforms();
    };
    for (int i = 0; i < kWarmUpTicks; ++i)
        physics.FixedStep(kStep);
    lift();
    int tick = 0;
    for (auto _ : state) {
        physics.FixedStep(kStep);
        if (++tick % kTicksPerRound == 0) {
            state.PauseTiming();
            lift();
            state.ResumeTiming();
        }
    }
    state.counters["bodies"] = static_cast<double>(physics.BodyCount());
}

struct BareWorld {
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
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    ~BareWorld() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        world.removeCollisionObject(ground.get());
    }
};

void BM_PhysicsTickBareBullet(benchmark::State& state) {
    // The same set-up as PhysicsWorld's, written directly against Bullet.
    BareWorld w;
    w.world.setForceUpdateAllAabbs(false);
    w.world.setGravity(btVector3(0, -9.81f, 0));
    const engine::HeightField field = Field();
    w.heights = field.heights;
    float low = field.MinHeight() - 0.01f, high = field.MaxHeight() + 0.01f;
    w.terrain = std::make_unique<btHeightfieldTerrainShape>(field.samplesX, field.samplesZ, w.heights.data(),
                                                            low, high, 1, false);
    w.terrain->setLocalScaling(btVector3(field.cellSize, 1, field.cellSize));
    w.ground = std::make_unique<btCollisionObject>();
    w.ground->setCollisionShape(w.terrain.get());
    w.ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    w.ground->setWorldTransform(
        btTransform(btQuaternion::getIdentity(),
                    btVector3(field.Width() * 0.5f, (low + high) * 0.5f, field.Depth() * 0.5f)));
    w.world.addCollisionObject(w.ground.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    w.ground->forceActivationState(ISLAND_SLEEPING);

    w.box = std::make_unique<btBoxShape>(btVector3(kHalf, kHalf, kHalf));
    w.box->setMargin(std::min(0.04f, 0.2f * kHalf));
    w.sphere = std::make_unique<btSphereShape>(kHalf);
    const int count = static_cast<int>(state.range(0));
    const std::vector<Spawn> spawns = Spawns(field, count);
    const btScalar angularDamping = 1.0f - std::exp(-0.05f);
    for (const Spawn& s : spawns) {
        btCollisionShape* shape = s.sphere ? static_cast<btCollisionShape*>(w.sphere.get()) : w.box.get();
        btVector3 inertia;
        shape->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setDamping(0.0f, angularDamping);
        w.world.addRigidBody(body.get());
        w.bodies.push_back(std::move(body));
    }
    auto lift = [&] {
        for (int i = 0; i < count; ++i) {
            if (!spawns[i].falls) continue;
            btRigidBody& b = *w.bodies[i];
            btTransform t(btQuaternion::getIdentity(),
                          btVector3(spawns[i].position.x, spawns[i].position.y, spawns[i].position.z));
            b.setWorldTransform(t);
            b.setInterpolationWorldTransform(t);
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.activate(true);
        }
    };
    for (int i = 0; i < kWarmUpTicks; ++i)
        w.world.stepSimulation(kStep, 0, kStep);
    lift();
    int tick = 0;
    for (auto _ : state) {
        w.world.stepSimulation(kStep, 0, kStep);
        if (++tick % kTicksPerRound == 0) {
            state.PauseTiming();
            lift();
            state.ResumeTiming();
        }
    }
    state.counters["bodies"] = static_cast<double>(w.bodies.size());
}

}  // namespace

// A timed run would stop inside a round: whole rounds give both sides the same
// falls and landings (ten at 300 bodies, two at 3000).
// Five repetitions each and their medians steady the figure on a busy machine.
BENCHMARK(BM_PhysicsTickEngine)
    ->Arg(300)
    ->Iterations(10 * kTicksPerRound)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsTickBareBullet)
    ->Arg(300)
    ->Iterations(10 * kTicksPerRound)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsTickEngine)
    ->Arg(3000)
    ->Iterations(2 * kTicksPerRound)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsTickBareBullet)
    ->Arg(3000)
    ->Iterations(2 * kTicksPerRound)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
SW_RATIO("physics_tick_300_bodies", "BM_PhysicsTickEngine/300", "BM_PhysicsTickBareBullet/300");
// Ratios name benchmarks without their iteration counts.
SW_RATIO("physics_tick_3000_bodies", "BM_PhysicsTickEngine/3000", "BM_PhysicsTickBareBullet/3000");
