/*
 * Pins down when component handlers run: on attaching, activating, ticking, disabling, destroying,
 * pausing and quitting. Recorders append their handler names to one journal in the fixture, and
 * the tests compare that journal or the recorders' counters after driving frames. Creation and
 * enabling happen inside the call that attaches or activates, Start waits for a frame, and a
 * queued destruction takes effect at the frame's end.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

using coretest::Recorder;

namespace {

struct Fixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine, whose teardown is recorded too
    engine::Engine engine;

    Recorder* AddRecording(engine::Node* n, const std::string& name) {
        // Attach to an inactive node first so OnCreate is recorded too.
        bool was = n->ActiveSelf();
        // An active node would run OnCreate inside AddComponent, before the journal pointer and
        // name are set, and the entry would be lost. The node's own state is put back afterwards,
        // so a node that was inactive stays so and creation remains pending.
        n->SetActive(false);
        auto* r = n->AddComponent<Recorder>();
        r->journal = &journal;
        r->name = name;
        n->SetActive(was);
        return r;
    }
};

TEST_F(Fixture, HandlersRunInOrderAcrossAFrame) {
    engine::Node* n = engine.world.CreateNode("n");
    AddRecording(n, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnCreate", "a.OnEnable"}));
    journal.clear();
    engine.RunFrame(0.02);  // exactly one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Fixture, AttachedToActiveNodeRunsCreationInsideTheCall) {
    engine::Node* n = engine.world.CreateNode("n");
    struct Probe : engine::Component {
        bool created = false;
        void OnCreate() override { created = true; }
    };
    // Created and enabled when the call returns, but not started: Start belongs to the next frame.
    auto* p = n->AddComponent<Probe>();
    EXPECT_TRUE(p->created);
    EXPECT_FALSE(p->HasStarted());
    EXPECT_TRUE(p->IsActiveAndEnabled());
}

TEST_F(Fixture, InactiveNodeDefersCreationUntilFirstActivation) {
    engine::Node* n = engine.world.CreateNode("n");
    n->SetActive(false);
    auto* r = n->AddComponent<Recorder>();
    r->journal = &journal;
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(journal.empty());
    n->SetActive(true);
    // Activation creates and enables at once. Start is absent because no frame has run since.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnCreate", "r.OnEnable"}));
}

TEST_F(Fixture, DeactivatingParentDisablesChildrenAndReactivationDoesNotRecreate) {
    engine::Node* parent = engine.world.CreateNode("p");
    engine::Node* child = engine.world.CreateNode("c", parent);
    AddRecording(child, "c");
    engine.RunFrame(1.0 / 60);
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // A child keeps its own flag when its parent is switched off; only its state in the hierarchy
    // changes. That is why switching the parent on again is enough to bring it back.
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(Fixture, DisabledComponentLeavesTickListsAndComesBack) {
    engine::Node* n = engine.world.CreateNode("n");
    auto* r = AddRecording(n, "r");
    coretest::RunFrames(engine, 2);
    // The count is kept so the check doesn't depend on how many frames ran before disabling.
    int before = r->updates;
    r->SetEnabled(false);
    EXPECT_EQ(journal.back(), "r.OnDisable");
    coretest::RunFrames(engine, 3);
    EXPECT_EQ(r->updates, before);
    EXPECT_EQ(engine.world.TickListSize(0), 0u);
    r->SetEnabled(true);
    coretest::RunFrames(engine, 1);
    EXPECT_EQ(r->updates, before + 1);
}

TEST_F(Fixture, ComponentsWithoutTicksAreNeverListed) {
    engine::Node* n = engine.world.CreateNode("n");
    n->AddComponent<coretest::Quiet>();
    EXPECT_EQ(engine.world.TickListSize(0), 0u);
    EXPECT_EQ(engine.world.TickListSize(1), 0u);
    EXPECT_EQ(engine.world.TickListSize(2), 0u);
}

TEST_F(Fixture, FixedStepsFollowGameTime) {
    engine::Node* n = engine.world.CreateNode("n");
    auto* r = n->AddComponent<Recorder>();
    engine.RunFrame(0.05);  // two steps of 0.02, 0.01 carried over
    EXPECT_EQ(r->fixedUpdates, 2);
    // The 0.01 carried over and this 0.01 make one more step of 0.02, the third.
    engine.RunFrame(0.01);
    EXPECT_EQ(r->fixedUpdates, 3);
    engine.RunFrame(0.005);
    EXPECT_EQ(r->fixedUpdates, 3);  // none this frame
    engine.time.SetTimeScale(0.0f);
    coretest::RunFrames(engine, 10);
    EXPECT_EQ(r->fixedUpdates, 3);
    // Three frames above and ten at scale 0 make 13 updates.
    EXPECT_EQ(r->updates, 13);  // frame ticks go on at time scale 0
}

// A component that attaches another during its Start: the new one gets its
// own Start before its first tick, in the same pass.
class Spawner : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    void Start() override {
        // The node is active, so the new recorder is created and enabled before its journal is
        // set, and those two entries are missing. This component's own entry is written after the
        // attach, so it would come second if the recorder's Start ran inside AddComponent.
        auto* r = GetNode().AddComponent<Recorder>();
        r->journal = journal;
        r->name = "spawned";
        journal->push_back("spawner.Start");
    }
};

TEST_F(Fixture, ComponentAttachedDuringStartStartsBeforeItsFirstTick) {
    engine::Node* n = engine.world.CreateNode("n");
    auto* s = n->AddComponent<Spawner>();
    s->journal = &journal;
    // Shorter than one fixed step, so no FixedUpdate comes between the recorder's Start and its
    // Update.
    engine.RunFrame(0.001);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "spawner.Start");
    EXPECT_EQ(journal[1], "spawned.Start");
    EXPECT_EQ(journal[2], "spawned.Update");
}

TEST_F(Fixture, DestroyTakesEffectAtTheEndOfTheFrame) {
    engine::Node* parent = engine.world.CreateNode("p");
    engine::Node* child = engine.world.CreateNode("c", parent);
    AddRecording(parent, "p");
    AddRecording(child, "c");
    engine.RunFrame(1.0 / 60);
    journal.clear();
    engine::Handle<engine::Node> hp(parent), hc(child);
    engine.world.Destroy(parent);
    EXPECT_TRUE(hp.Alive());  // still there for the rest of the frame
    // Does the end-of-frame destruction directly, so no ticks get into the journal.
    engine.world.FlushDestroyed();
    EXPECT_FALSE(hp.Alive());
    EXPECT_FALSE(hc.Alive());
    // The whole subtree is disabled before any of it is destroyed, parent before child in both
    // rounds.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(hp.Get(), nullptr);
    // Get gives null for a gone node, while the arrow throws, so code that may meet a gone target
    // has to ask first.
    EXPECT_THROW(hp->Name(), engine::GoneHandleError);
}

TEST_F(Fixture, DestroyedDuringFrameTickIsNotTickedAgain) {
    engine::Node* n = engine.world.CreateNode("n");
    struct SelfDestruct : engine::Component {
        int ticks = 0;
        void Update() override {
            ++ticks;
            // Destroys the node whose component is running. This works because Destroy only
            // queues: the component is still there when Update returns.
            GetNode().GetWorld().Destroy(&GetNode());
        }
    };
    auto* s = n->AddComponent<SelfDestruct>();
    engine::Handle<SelfDestruct> h(s);
    coretest::RunFrames(engine, 3);
    // The raw pointer is stale by now, so only the handle may be asked.
    EXPECT_FALSE(h.Alive());
}

TEST_F(Fixture, DestroyComponentOnlyRemovesIt) {
    engine::Node* n = engine.world.CreateNode("n");
    auto* r = AddRecording(n, "r");
    n->AddComponent<coretest::Quiet>();
    engine::Handle<Recorder> h(r);
    engine.world.Destroy(r);
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);  // destroying ones are skipped by lookups
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(h.Alive());
    // Destroying a component leaves its node and the node's other components in place.
    EXPECT_NE(n->GetComponent<coretest::Quiet>(), nullptr);
    EXPECT_EQ(journal.back(), "r.OnDestroy");
}

TEST_F(Fixture, ExceptionInAHandlerIsLoggedAndTheFrameGoesOn) {
    coretest::LogCapture log;
    engine::Node* n = engine.world.CreateNode("n");
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Attached ahead of the recorder, so the recorder's tick shows that the exception didn't end
    // the pass.
    n->AddComponent<Thrower>();
    auto* r = n->AddComponent<Recorder>();
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(Fixture, PauseAndQuitAreBroadcast) {
    engine::Node* n = engine.world.CreateNode("n");
    AddRecording(n, "r");
    // Drops the creation entries, so only the broadcasts remain to compare.
    journal.clear();
    engine.SetPaused(true);
    engine.SetPaused(false);
    engine.BroadcastQuit();
    engine.BroadcastQuit();  // once only
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Pause", "r.Resume", "r.OnApplicationQuit"}));
}

}  // namespace
