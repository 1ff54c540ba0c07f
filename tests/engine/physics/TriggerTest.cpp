/*
 * Checks which trigger events are sent, to whom and in what order. TriggerProbe components write
 * what they hear into the fixture's shared journal, in the order of the calls, and the tests
 * compare it as text. A line names the listener first and then the node that carries the other
 * collider, which need not be the node of the other listener. Tests that care about a later phase
 * clear the journal after the setup steps, so that enters from the setup don't mix in.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using phystest::FixedDriver;
using phystest::Matching;
using phystest::PhysicsFixture;

namespace {

using Triggers = PhysicsFixture;

// The ball's speed is set again in each tick, so it crosses the water evenly. It touches from x =
// -2.5 to x = 2.5, and 2.5 s carry it to about 7.5, well past the exit.
TEST_F(Triggers, EnterThenStayEachStepThenExitOnBothSides) {
    engine::Node* water = StaticBox("Water", {0, 0, 0}, {4, 4, 4}, true);
    Probe(water, "Water");
    // The listener sits on the body's node, the sphere on a child node.
    engine::Node* ball = Node("Ball", {-5, 0, 0});
    engine::Node* shape = Node("Shape", {-5, 0, 0}, ball);
    shape->AddComponent<engine::SphereCollider>();
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
    ball->AddComponent<FixedDriver>()->tick = [rb] { rb->SetVelocity({5, 0, 0}); };
    Probe(ball, "Ball");
    Seconds(2.5);

    for (const std::string side : {"Water", "Ball"}) {
        SCOPED_TRACE(side);
        // Water hears of "Shape", the child that carries the sphere, not of "Ball", where the
        // listener sits.
        std::string other = side == "Water" ? "Shape" : "Water";
        auto events = Matching(journal, side + ".");
        // Enter, at least one stay and exit. Also keeps front and back below from reading an empty
        // vector.
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events.front(), side + ".enter:" + other);
        EXPECT_EQ(events.back(), side + ".exit:" + other);
        for (size_t i = 1; i + 1 < events.size(); ++i)
            EXPECT_EQ(events[i], side + ".stay:" + other);
        // Crossing 4 + 1 units at 5 units per second, 50 steps per second.
        EXPECT_NEAR(static_cast<double>(events.size()), 50.0, 3.0);
    }
    // The world must not go on remembering a pair that has parted.
    EXPECT_EQ(physics.TriggerContactCount(), 0u);
}

// Ways for an overlap to end without either side moving out of the other.
enum class Leave { DestroyBall, DeactivateBall, DisableBallCollider, DestroyWater };

struct LeaveCase {
    const char* name;
    Leave how;
    bool colliderOnChild;  // the ball's listener on its body's node, the sphere on a child
    // Whether the ball's listener is still there to be told; the next field says the same for the
    // water's.
    bool ballHearsExit;
    bool waterHearsExit;
};

class LeavingInside : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

// Brings a ball to rest inside the water, ends the overlap in the way the case names, and counts
// the exits both sides hear.
TEST_P(LeavingInside, SendsOneExitToWhoeverIsStillThere) {
    engine::Node* water = StaticBox("Water", {0, 0, 0}, {4, 4, 4}, true);
    Probe(water, "Water");
    // Either way the sphere's node is called "Ball".
    engine::Node* ball = Node(GetParam().colliderOnChild ? "BallBody" : "Ball", {0, 0, 0});
    engine::Node* shape = GetParam().colliderOnChild ? Node("Ball", {0, 0, 0}, ball) : ball;
    shape->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>()->useGravity = false;
    Probe(ball, "Ball");
    Steps(3);
    // Makes sure the pair is really touching, since an exit can only follow an enter.
    ASSERT_EQ(Matching(journal, "Water.enter").size(), 1u);
    // From here on the journal holds just what the leaving causes.
    journal.clear();

    switch (GetParam().how) {
        case Leave::DestroyBall:
            engine.world.Destroy(ball);
            break;
        case Leave::DeactivateBall:
            ball->SetActive(false);
            break;
        case Leave::DisableBallCollider:
            // Goes through shape and not ball, as the sphere may be on the child.
            shape->GetComponent<engine::SphereCollider>()->SetEnabled(false);
            break;
        case Leave::DestroyWater:
            engine.world.Destroy(water);
            break;
    }
    // More than one step, so that a second exit or a late stay would show up.
    Steps(3);
    const struct {
        std::string side, other;
        bool hearsExit;
    } sides[] = {{"Ball", "Water", GetParam().ballHearsExit}, {"Water", "Ball", GetParam().waterHearsExit}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.side);
        auto events = Matching(journal, s.side + ".");
        EXPECT_EQ(Matching(events, s.side + ".exit:" + s.other).size(), s.hearsExit ? 1u : 0u);
        // Nothing after the exit (a doomed node may still be seen staying until it goes).
        if (s.hearsExit) {
            EXPECT_EQ(events.back(), s.side + ".exit:" + s.other);
        }
        // A new enter would mean the pair was dropped and found again.
        EXPECT_TRUE(Matching(events, s.side + ".enter").empty());
    }
    EXPECT_EQ(physics.TriggerContactCount(), 0u);
}

// A side that is destroyed or deactivated hears nothing, while the other side gets its exit.
// Disabling just the collider leaves the ball's listener alive, so both sides hear it, with the
// sphere on the body's node or on a child.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingInside,
    ::testing::Values(LeaveCase{"DestroyBall", Leave::DestroyBall, false, false, true},
                      LeaveCase{"DeactivateBall", Leave::DeactivateBall, false, false, true},
                      LeaveCase{"DisableBallCollider", Leave::DisableBallCollider, false, true, true},
                      LeaveCase{"DisableChildCollider", Leave::DisableBallCollider, true, true, true},
                      LeaveCase{"DestroyBodyOfChildCollider", Leave::DestroyBall, true, false, true},
                      LeaveCase{"DestroyWater", Leave::DestroyWater, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The journal is not cleared in between, so the two enters counted at the end are the first one
// and the one after reactivation.
TEST_F(Triggers, ReactivatedInsideEntersAgain) {
    engine::Node* water = StaticBox("Water", {0, 0, 0}, {4, 4, 4}, true);
    Probe(water, "Water");
    engine::Rigidbody* rb = BodyBall("Ball", {0, 0, 0});
    rb->useGravity = false;
    Steps(2);
    rb->GetNode().SetActive(false);
    EXPECT_EQ(journal.back(), "Water.exit:Ball");  // at once, not at the next step
    rb->GetNode().SetActive(true);
    Steps(2);
    EXPECT_EQ(Matching(journal, "Water.enter:Ball").size(), 2u);
}

// The player is moved from one volume straight into the other, so a single step has to report both
// changes. Sorting by pair alone would put the carcass's enter ahead of the lake's exit.
TEST_F(Triggers, ExitsComeBeforeEntersWithinAStep) {
    // Whoever tracks "what am I touching" ends up with the new volume, not with nothing.
    // Made first, so the pair with the carcass sorts first.
    Probe(StaticBox("Carcass", {10, 0, 0}, {2, 2, 2}, true), "Carcass");
    Probe(StaticBox("Lake", {0, 0, 0}, {2, 2, 2}, true), "Lake");
    engine::Rigidbody* rb = BodyBall("Player", {0, 0, 0});
    rb->useGravity = false;
    Probe(&rb->GetNode(), "Player");
    Steps(2);
    // Drops the enter and stay events of the lake.
    journal.clear();
    rb->GetTransform().SetPosition({10, 0, 0});
    Steps(1);
    // Compares the whole list, so an extra stay for either volume would fail as well.
    EXPECT_EQ(Matching(journal, "Player."),
              (std::vector<std::string>{"Player.exit:Lake", "Player.enter:Carcass"}));
}

// Sleeping must not look like leaving: ten steps give exactly ten stays, with no exit or new enter
// among them.
TEST_F(Triggers, ABodyAsleepInsideKeepsStaying) {
    Ground();
    engine::Node* water = StaticBox("Water", {0, 0.5f, 0}, {4, 1, 4}, true);
    Probe(water, "Water");
    engine::Rigidbody* rb = BodyBox("Crate", {0, 0.5f, 0});
    Seconds(4);
    // Without this the test could pass with a crate that is still awake.
    ASSERT_TRUE(rb->IsSleeping());
    journal.clear();
    Steps(10);
    EXPECT_EQ(journal, std::vector<std::string>(10, "Water.stay:Crate"));
}

// Follows one collider through a change of role: a solid part of a heavy body first, then a
// trigger with no body. The player walks at 2 units a second from x = -3 and is stopped at about x
// = -1, where the two unit boxes touch.
TEST_F(Triggers, DeadAnimalsBoxBecomesFoodThePlayerWalksInto) {
    Ground();
    engine::Rigidbody* animal = BodyBox("Animal", {0, 0.5f, 0}, {1, 1, 1});
    animal->mass = 1000.0f;
    engine::Rigidbody* player = BodyBox("Player", {-3, 0.5f, 0}, {1, 1, 1});
    player->SetFreezeRotation(true);
    player->GetNode().AddComponent<FixedDriver>()->tick = [player] {
        // Keeps v.y, so that steering along x leaves gravity alone.
        glm::vec3 v = player->Velocity();
        player->SetVelocity({2, v.y, 0});
    };
    Probe(&player->GetNode(), "Player");
    Seconds(2);
    EXPECT_TRUE(journal.empty());  // a live animal blocks and is not food
    EXPECT_LT(player->GetTransform().Position().x, animal->GetTransform().Position().x - 0.9f);

    auto* box = animal->GetNode().GetComponent<engine::BoxCollider>();
    // Node and collider are fetched before Destroy, because animal must not be used after it. Only
    // the Rigidbody goes; the node and its box stay.
    engine::Node& carcass = animal->GetNode();
    engine.world.Destroy(animal);
    box->SetTrigger(true);
    const glm::vec3 restingAt = carcass.transform.Position();
    // Half a second of walking is about 1 unit, enough to get from the old contact point well into
    // the box.
    Seconds(0.5);
    EXPECT_EQ(journal.front(), "Player.enter:Animal");
    EXPECT_GT(player->GetTransform().Position().x, restingAt.x - 0.9f);  // it no longer blocks
    // With its body gone the carcass must neither fall nor be pushed along.
    EXPECT_NEAR(glm::length(carcass.transform.Position() - restingAt), 0.0f, 1e-5f);
}

// The rock and the other zone both overlap the zone, but none of the three has a body, so no event
// is sent. A kinematic body is enough to change that.
TEST_F(Triggers, NeedAtLeastOneSideWithABody) {
    engine::Node* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    Probe(zone, "Zone");
    StaticBox("Rock", {0, 0, 0}, {1, 1, 1});
    StaticBox("OtherZone", {1, 0, 0}, {1, 1, 1}, true);
    Steps(3);
    EXPECT_TRUE(journal.empty());

    engine::Rigidbody* platform = BodyBox("Platform", {0, 1, 0}, {1, 0.2f, 1});
    platform->isKinematic = true;
    Steps(2);
    EXPECT_EQ(Matching(journal, "Zone.enter:Platform").size(), 1u);
}

// The sense surrounds its own body's box the whole time, and that pair must stay silent. The rock
// spans x 1.5..2.5, inside the radius of 3 but clear of the animal's own box.
TEST_F(Triggers, ABodysOwnTriggerSeesOthersButNotItsBody) {
    engine::Rigidbody* animal = BodyBox("Animal", {0, 0, 0});
    animal->useGravity = false;
    engine::Node* sense = Node("Sense", {0, 0, 0}, &animal->GetNode());
    sense->AddComponent<engine::SphereCollider>()->radius = 3.0f;
    sense->GetComponent<engine::SphereCollider>()->SetTrigger(true);
    Probe(&animal->GetNode(), "Animal");
    Steps(3);
    EXPECT_TRUE(journal.empty());
    StaticBox("Rock", {2, 0, 0}, {1, 1, 1});  // static, but the sense moves with its body
    Steps(2);
    EXPECT_EQ(Matching(journal, "Animal.enter:"), (std::vector<std::string>{"Animal.enter:Rock"}));
}

// A body's own trigger on its node rides with the body the simulation moves,
// not only with moves by code.
TEST_F(Triggers, ATriggerOnTheBodysOwnNodeFollowsTheSimulatedBody) {
    engine::Rigidbody* animal = BodyBox("Animal", {0, 0, 0});
    animal->useGravity = false;
    auto* sense = animal->GetNode().AddComponent<engine::SphereCollider>();
    sense->radius = 2.0f;
    sense->SetTrigger(true);
    Probe(&animal->GetNode(), "Animal");
    StaticBox("Rock", {10, 0, 0}, {1, 1, 1});
    Steps(1);
    // Set once and not by a driver, so from here the node is moved by the simulation alone.
    animal->SetVelocity({10, 0, 0});
    Steps(60);  // 1.2 s at 10 units a second: the sense reaches the rock after 0.75 s
    EXPECT_EQ(Matching(journal, "Animal.enter:"), (std::vector<std::string>{"Animal.enter:Rock"}));
}

// Destroying a node from inside a callback changes the set of contacts while events are still
// being sent. The exit for A comes at once, nested in its enter, and B still gets its turn
// afterwards.
TEST_F(Triggers, ListenersMayDestroyWhatEntersAtOnce) {
    engine::Node* water = StaticBox("Water", {0, 0, 0}, {6, 6, 6}, true);
    auto* probe = Probe(water, "Water");
    probe->onEvent = [this](const char* event, engine::Collider& other) {
        // The exit caused by the destruction calls this function again; the check on the event
        // name keeps it from destroying the same node twice.
        if (std::string(event) == "enter") engine.world.DestroyImmediate(&other.GetNode());
    };
    for (const char* name : {"A", "B"}) {
        engine::Rigidbody* rb = BodyBall(name, {name[0] == 'A' ? -1.0f : 1.0f, 0, 0});
        rb->useGravity = false;
        Probe(&rb->GetNode(), name);
    }
    Steps(3);
    // The balls carry probes too, yet none of their lines appear: the water hears first, and by
    // then the ball is gone.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Water.enter:A", "Water.exit:A", "Water.enter:B", "Water.exit:B"}));
    EXPECT_EQ(engine.world.Find("A"), nullptr);
    EXPECT_EQ(physics.TriggerContactCount(), 0u);
}

}  // namespace
