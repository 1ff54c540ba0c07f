#pragma once
// Shared helpers of the physics tests: an engine with a PhysicsWorld, node
// builders, a trigger listener that writes a journal and a component that
// runs code in the physics tick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"

namespace phystest {

constexpr double FrameStep = 1.0 / 60.0;

// Appends "<name>.<event>:<other node>" for every trigger event it hears.
class TriggerProbe : public engine::Component, public engine::TriggerListener {
public:
    std::vector<std::string>* journal = nullptr;
    std::string name;
    std::function<void(const char* event, engine::Collider& other)> onEvent;

    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }

private:
    void Note(const char* event, engine::Collider& other) {
        if (journal) journal->push_back(name + "." + event + ":" + other.GetNode().Name());
        if (onEvent) onEvent(event, other);
    }
};

// Runs a function in every physics tick, as game code that drives a body does.
class FixedDriver : public engine::Component {
public:
    std::function<void()> tick;
    void FixedUpdate() override {
        if (tick) tick();
    }
};

struct PhysicsFixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine: teardown may still write to it
    engine::Engine engine;
    engine::PhysicsWorld& physics;

    explicit PhysicsFixture(engine::EngineConfig config = {})
        : engine(std::move(config)), physics(engine.AddSystem(std::make_unique<engine::PhysicsWorld>())) {}

    engine::Node* Node(const std::string& name, const glm::vec3& position, engine::Node* parent = nullptr) {
        engine::Node* n = engine.world.CreateNode(name, parent);
        n->transform.SetPosition(position);
        return n;
    }
    engine::Node* StaticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                            bool trigger = false) {
        engine::Node* n = Node(name, position);
        auto* box = n->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->SetTrigger(trigger);
        return n;
    }
    // A static slab whose top is at y = 0.
    engine::Node* Ground(float halfWidth = 50.0f) {
        return StaticBox("Ground", {0, -0.5f, 0}, {2 * halfWidth, 1, 2 * halfWidth});
    }
    engine::Rigidbody* BodyBox(const std::string& name, const glm::vec3& position,
                               const glm::vec3& size = glm::vec3(1)) {
        engine::Node* n = Node(name, position);
        n->AddComponent<engine::BoxCollider>()->size = size;
        return n->AddComponent<engine::Rigidbody>();
    }
    engine::Rigidbody* BodyBall(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
        engine::Node* n = Node(name, position);
        n->AddComponent<engine::SphereCollider>()->radius = radius;
        return n->AddComponent<engine::Rigidbody>();
    }
    TriggerProbe* Probe(engine::Node* n, const std::string& name) {
        auto* p = n->AddComponent<TriggerProbe>();
        p->journal = &journal;
        p->name = name;
        return p;
    }
    void Seconds(double seconds) {
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            engine.RunFrame(FrameStep);
    }
    // Exactly one physics step per frame.
    void Steps(int steps) {
        for (int i = 0; i < steps; ++i)
            engine.RunFrame(engine.time.FixedDeltaTime());
    }
};

inline std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
}

}  // namespace phystest
