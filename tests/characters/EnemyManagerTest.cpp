// The animals: decisions, chasing and fleeing, biting, taking hits, death
// into food and the rewards, the fall check.
#include <vector>

#include "characters/EnemyAnimatorEvent.h"
#include "characters/EnemyEatingState.h"
#include "characters/EnemyHitUpState.h"
#include "characters/EnemyJumpState.h"
#include "characters/EnemyRoaringState.h"
#include "characters/HitFeedback.h"
#include "characters/PredatorReach.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "tests/characters/CharacterWorld.h"

namespace chartest {
namespace {

// Puts one animal at a time into the scene with the predator at the origin and checks what it
// decides, whom it hurts and what its death pays. An animal is often spawned 200 units off and
// given a frame to start there, then moved to the distance under test. From there a test either
// calls the decision, bite or hit directly, which judges one step, or runs frames until a state or
// the predator's health changes, which judges the timing. The predator's list of reachable animals
// links both sides: the animals' decisions enter them in it and the predator's attack strikes from
// it.
struct Enemy : CharacterWorld {
    // This overload hides the base one that takes the machine, hence the qualified call. It gives
    // 0 when there is no machine or no current state.
    static int StateOf(const EnemyManager* e) { return CharacterWorld::StateOf(e->enemyFSMSystem); }
    bool Listed(const EnemyManager* e) const {
        for (const auto& h : player->seekEnemyList) {
            if (h.Is(e)) return true;
        }
        return false;
    }
    // The animal on the x axis at distance d from the predator.
    static void PlaceAt(EnemyManager* e, float d) { e->GetTransform().SetPosition({d, 0.5f, 0}); }
};

// Each row forces a starting state, sets a distance and takes one decision. The outcome depends on
// both: at 30 units an idle wolf stays idle while a chasing one keeps chasing, and by 40 the chase
// is given up.
TEST_F(Enemy, DecidesByDistanceAndType) {
    struct Case {
        const char* species;
        int from;
        float distance;
        int to;
        bool listed;
    };
    const int idle = EnemyStateConst::EnemyIdleState, chase = EnemyStateConst::EnemyChaseState,
              attack = EnemyStateConst::EnemyAttackState;
    // A deer at 5 units keeps the state it had but is still listed, so the predator can strike it.
    // A wolf at 10 units is already out of the attack and off the list.
    const std::vector<Case> cases = {
        {"Wolf", idle, 5, attack, true},    {"Deer", idle, 5, idle, true},
        {"Deer", chase, 5, chase, true},    {"Wolf", idle, 20, chase, false},
        {"Deer", idle, 20, chase, false},   {"Wolf", chase, 30, chase, false},
        {"Wolf", idle, 30, idle, false},    {"Wolf", chase, 40, idle, false},
        {"Wolf", attack, 20, chase, false}, {"Wolf", attack, 10, chase, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.species) + " " + std::to_string(c.from) + " at " +
                     std::to_string(c.distance));
        EnemyManager* e = SpawnEnemy(c.species, {200, 0.5f, 0});
        // The animal starts up while 200 units away, where it settles in idle, so the state forced
        // next is not mixed with its start.
        Frames(1);
        e->PerformTranslate(c.from);
        // Listed by hand, so that the false expected of both attack rows shows that leaving the
        // attack removes the animal, not that it was missing all along.
        if (c.from == attack) player->seekEnemyList.emplace_back(e);
        PlaceAt(e, c.distance);
        playerNode->transform.SetPosition({0, 0.5f, 0});
        // Called directly with no frame after the placing, so nothing has moved and the distance
        // is exactly the row's.
        e->EnemyStateDecide();
        EXPECT_EQ(StateOf(e), c.to);
        EXPECT_EQ(Listed(e), c.listed);
        // The rows share one scene. An animal or a list entry left behind would count in the next
        // row.
        world.DestroyImmediate(&e->GetNode());
        player->seekEnemyList.clear();
    }
}

TEST_F(Enemy, ThePredatorsReachIsTheSpaceInFrontOfItsJaws) {
    auto* reach = player->characterModel->AddComponent<PredatorReach>();
    // Measured from the model, this box spans 1 to 3 ahead and 1 to either side. A wolf at z = 3.5
    // with its muzzle at 2.5 is in it; one at z = 6 has its muzzle at 5 and is not.
    reach->center = {0, 0.5f, 2.0f};
    reach->size = {2, 2, 2};
    struct Case {
        glm::vec3 at;
        float facing;  // the predator model's yaw
        bool listed;
    };
    const std::vector<Case> cases = {
        {{0, 0.5f, 3.5f}, 0, true},     // its muzzle half a metre into the reach
        {{0, 0.5f, -3.5f}, 0, false},   // the same distance behind
        {{0, 0.5f, -3.5f}, 180, true},  // ... until the predator turns round
        {{0, 0.5f, 6}, 0, false},       // in its own attack range, out of the predator's reach
        {{2.2f, 0.5f, 2}, 0, false},    // beside the head
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.z) + " facing " +
                     std::to_string(c.facing));
        EnemyManager* wolf = SpawnEnemy("Wolf", {200, 0.5f, 0});
        Frames(1);
        // Turns the model and not the player's root: the reach sits on the model and must swing
        // with it. At 180 degrees the box lies from z = -1 to -3, where the wolf at -3.5 reaches
        // in.
        player->characterModel->transform.SetLocalRotation(engine::QuatFromEuler({0, c.facing, 0}));
        wolf->GetTransform().SetPosition(c.at);
        wolf->EnemyStateDecide();
        EXPECT_EQ(Listed(wolf), c.listed);
        // Its bite does not depend on where the predator looks.
        EXPECT_EQ(StateOf(wolf), EnemyStateConst::EnemyAttackState);
        world.DestroyImmediate(&wolf->GetNode());
        player->seekEnemyList.clear();
    }
}

TEST_F(Enemy, AnAnimalWithJawsBitesOnlyWhatStandsBeforeThem) {
    data->AddHP();
    const float full = data->HP;
    struct Case {
        float yaw;  // the wolf's, on the x axis 3 units from the predator
        int state;
    };
    // Its reach: a box from its muzzle (1 unit ahead) a metre and a half on.
    for (const Case& c :
         {Case{-90, EnemyStateConst::EnemyAttackState}, Case{90, EnemyStateConst::EnemyChaseState},
          Case{0, EnemyStateConst::EnemyChaseState}}) {
        SCOPED_TRACE(c.yaw);
        EnemyManager* wolf = SpawnEnemy("Wolf", {200, 0.5f, 0});
        auto* jaws = wolf->GetNode().AddComponent<PredatorReach>();
        // The box runs from 1 to 2.5 ahead of the wolf. Standing at x = 3, it covers x from 2 down
        // to 0.5 at yaw -90, x from 4 to 5.5 at yaw 90, and at yaw 0 a strip beside the predator,
        // so the first row alone attacks.
        jaws->center = {0, 0, 1.75f};
        jaws->size = {1.2f, 2, 1.5f};
        Frames(1);
        wolf->GetTransform().SetPosition({3, 0.5f, 0});
        wolf->GetTransform().SetRotation(engine::QuatFromEuler({0, c.yaw, 0}));
        wolf->EnemyStateDecide();
        EXPECT_EQ(StateOf(wolf), c.state);
        world.DestroyImmediate(&wolf->GetNode());
        player->seekEnemyList.clear();
    }
    // One that turns its back keeps no bite running: the chase turns it round first.
    EnemyManager* wolf = SpawnEnemy("Wolf", {3, 0.5f, 0});
    auto* jaws = wolf->GetNode().AddComponent<PredatorReach>();
    jaws->center = {0, 0, 1.75f};
    jaws->size = {1.2f, 2, 1.5f};
    wolf->GetTransform().SetRotation(engine::QuatFromEuler({0, 90, 0}));
    // The wait stops at the first frame in the attack state, so the checks below see the wolf as
    // the attack begins. A timeout gives -1 and fails here.
    ASSERT_GE(SecondsUntil([&] { return StateOf(wolf) == EnemyStateConst::EnemyAttackState; }, 5), 0);
    const glm::vec3 towards =
        glm::normalize(playerNode->transform.Position() - wolf->GetTransform().Position());
    // A dot product of 0.8 allows about 37 degrees off. The attack may begin as soon as the jaws'
    // box meets the predator, before the turn is complete.
    EXPECT_GT(glm::dot(wolf->GetTransform().Forward(), towards), 0.8f);
    // The first bite is due two seconds after the attack is entered, so full health here means
    // that nothing landed while the wolf was turning.
    EXPECT_EQ(data->HP, full);
}

TEST_F(Enemy, BitesOnlyOnceTheBattleLetsThePredatorFightBack) {
    GameManager* flow = AttachGameFlow();
    flow->SetGameState(GameState::GameInit);  // the camera opening: time runs, input is off
    data->AddHP();
    const float full = data->HP;
    EnemyManager* wolf = SpawnEnemy("Wolf", {5, 0.5f, 0});
    const double start = Now();
    // A plain wait of five seconds, longer than two bite intervals, with the wolf at a distance
    // where it would otherwise attack.
    SecondsUntil([&] { return Now() - start > 5.0; });
    EXPECT_EQ(data->HP, full);
    EXPECT_EQ(StateOf(wolf), EnemyStateConst::EnemyIdleState);
    wolf->AttackPlayer();  // a bite timer left running from an earlier battle
    EXPECT_EQ(data->HP, full);

    flow->SetGameState(GameState::Battle);
    const double battle = Now();
    ASSERT_GE(SecondsUntil([&] { return data->HP < full; }), 0);
    // The two seconds count from the start of the battle. Had the five seconds before it counted,
    // the bite would fall at once. Two frames of slack leave room for the wolf to notice the
    // change and enter its attack.
    EXPECT_NEAR(Now() - battle, 2.0, 2 * Dt);
}

TEST_F(Enemy, HoldsOnlyItsFourStatesAndStandsStillWhileThePredatorIsDead) {
    EnemyManager* wolf = SpawnEnemy("Wolf", {200, 0.5f, 0});
    Frames(1);
    EXPECT_EQ(StateOf(wolf), EnemyStateConst::EnemyIdleState);
    EXPECT_TRUE(wolf->mAnimator->IsTriggerSet("Idle"));
    // Asking for an id that the machine does not hold leaves the current state in place instead of
    // clearing it.
    for (int unused : {3, 5, 6, 7}) {
        wolf->PerformTranslate(unused);
        EXPECT_EQ(StateOf(wolf), EnemyStateConst::EnemyIdleState) << unused;
    }
    // The classes exist for those ids, outside the machine.
    EXPECT_EQ(EnemyJumpState(wolf).ID, 3);
    EXPECT_EQ(EnemyHitUpState(wolf).ID, 5);
    EXPECT_EQ(EnemyEatingState(wolf).ID, 6);
    EXPECT_EQ(EnemyRoaringState(wolf).ID, 7);

    player->PerformTranslate(PlayerStateConst::PlayerDiethState);
    const glm::quat facing = wolf->GetTransform().Rotation();
    // With a live predator these distances mean attack and chase. With a dead one the wolf stays
    // idle and unlisted at both.
    for (float d : {5.0f, 20.0f}) {
        PlaceAt(wolf, d);
        Frames(2);
        EXPECT_EQ(StateOf(wolf), EnemyStateConst::EnemyIdleState);
        EXPECT_FALSE(Listed(wolf));
    }
    // Turning is refused as well, even when called directly, so the rotation is compared exactly.
    wolf->EnemyRotate(8);
    EXPECT_EQ(wolf->GetTransform().Rotation(), facing);
}

TEST_F(Enemy, ChasersRunAtThePredatorAndGentleOnesRunAway) {
    struct Case {
        const char* species;
        glm::vec3 heading;
        float towards;  // sign of the change in distance
    };
    for (const Case& c : {Case{"Wolf", {-1, 0, 0}, -1}, Case{"Deer", {1, 0, 0}, 1}}) {
        SCOPED_TRACE(c.species);
        // At 22 units an idle animal of either species takes up the chase state within one frame.
        // For the gentle deer that same state means running away.
        EnemyManager* e = SpawnEnemy(c.species, {22, 0.5f, 0});
        Frames(1);
        ASSERT_EQ(StateOf(e), EnemyStateConst::EnemyChaseState);
        EXPECT_EQ(e->mAnimator->CurrentStateName(), "Run");
        EXPECT_TRUE(Playing("Rabbit-Death"));
        EXPECT_TRUE(Playing("Energy-Low"));
        // 40 frames are 0.8 s, at most 4 units at speed 5. The check for more than 2 leaves time
        // to turn, and neither animal gets far enough to change state.
        Frames(40);
        EXPECT_GT(glm::dot(e->GetTransform().Forward(), c.heading), 0.99f);
        EXPECT_NEAR(glm::length(e->movingDirect), 5.0f, 1e-4);
        const glm::vec3 v = e->mRigidboy->Velocity();
        // Compared on the ground plane, since the vertical part of the velocity belongs to gravity
        // and the ground.
        EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), 5.0f, 0.05f);
        // The sign lets one check serve both: a wolf that went from 22 to 19 gives -3 times -1,
        // which is 3.
        EXPECT_GT((e->GetTransform().Position().x - 22) * c.towards, 2.0f);
        world.DestroyImmediate(&e->GetNode());
        player->seekEnemyList.clear();
    }
}

TEST_F(Enemy, BitesTwoSecondsAfterEnteringItsAttackAndAgainEveryTwoUntilItLeaves) {
    data->AddHP();
    const float full = data->HP;
    EnemyManager* wolf = SpawnEnemy("Wolf", {200, 0.5f, 0});
    Frames(1);
    // A bite takes 25, so a loss of 50 gives 2. The added half rounds to the nearest count, so
    // that a small float error cannot lose a bite.
    auto bites = [&] { return static_cast<int>((full - data->HP) / 25 + 0.5f); };
    auto attacking = [&] { return StateOf(wolf) == EnemyStateConst::EnemyAttackState; };

    PlaceAt(wolf, 5);
    ASSERT_GE(SecondsUntil(attacking), 0);
    const double entered = Now();
    SecondsUntil([&] { return bites() == 1; });
    // Half a frame of tolerance pins the bite to one exact frame. The wait's own result can be
    // ignored, because a bite that does not come ends up far outside it.
    EXPECT_NEAR(Now() - entered, 2.0, Dt / 2);
    SecondsUntil([&] { return bites() == 2; });
    EXPECT_NEAR(Now() - entered, 4.0, Dt / 2);

    // Out of sight and back a second later: the wait starts over.
    SecondsUntil([&] { return Now() - entered > 5.0; });
    playerNode->transform.SetPosition({0, 0.5f, 100});
    SecondsUntil([&] { return !attacking(); });
    SecondsUntil([&] { return Now() - entered > 6.0; });
    // The third bite would have been due at 6 s. Leaving the attack must have cancelled it.
    EXPECT_EQ(bites(), 2);
    playerNode->transform.SetPosition({0, 0.5f, 0});
    // The wolf may have moved while the predator was gone, so it is put back at 5 units.
    PlaceAt(wolf, 5);
    ASSERT_GE(SecondsUntil(attacking), 0);
    const double again = Now();
    SecondsUntil([&] { return bites() == 3; });
    EXPECT_NEAR(Now() - again, 2.0, Dt / 2);
}

TEST_F(Enemy, GentleAnimalInReachNeverBitesButCanBeKilled) {
    data->AddHP();
    data->HP = 10;                  // to see the kill fill it up
    data->playerData->attack = 50;  // 60 with the strength of 10
    EnemyManager* deer = SpawnEnemy("Deer", {4, 0.5f, 0});
    // 300 frames are 6 s, time enough for three bites if the deer were to bite.
    Frames(300);
    EXPECT_EQ(StateOf(deer), EnemyStateConst::EnemyIdleState);
    EXPECT_EQ(data->HP, 10);
    ASSERT_TRUE(Listed(deer));

    player->PlayerAttack();
    EXPECT_EQ(deer->hp, 40);
    EXPECT_FLOAT_EQ(deer->hpSlider->Value(), 0.4f);
    EXPECT_EQ(data->playerData->empirical, 0);

    player->PlayerIdle();
    player->PlayerAttack();
    // The second 60 takes hp from 40 to -20: it is not clamped at zero.
    EXPECT_EQ(deer->hp, -20);
    EXPECT_EQ(StateOf(deer), EnemyStateConst::EnemyDiethState);
    EXPECT_TRUE(deer->mAnimator->IsTriggerSet("Death"));
    EXPECT_TRUE(Playing("Mammoth-Death"));
    EXPECT_FALSE(deer->hpSlider->GetNode().ActiveSelf());
    EXPECT_FALSE(Listed(deer));
    EXPECT_EQ(data->HP, data->playerData->hp_Max);
    EXPECT_EQ(data->playerData->empirical, 700);
    EXPECT_EQ(data->playerData->adventurePoints, 210);

    // The carcass pays nothing more.
    deer->EnemyHitUp(60);
    EXPECT_EQ(data->playerData->empirical, 700);
    EXPECT_EQ(data->playerData->adventurePoints, 210);
    EXPECT_EQ(deer->hp, -20);
}

TEST_F(Enemy, CarcassIsStillFoodThatThePredatorFindsAndEats) {
    auto* hud = game.Recorder({"PlayerMeetFood", "PlayerLostTarger"});
    EnemyManager* deer = SpawnEnemy("Deer", {6, 0.5f, 0});
    Frames(1);
    deer->EnemyHitUp(100);
    Frames(5);
    EXPECT_FALSE(deer->GetComponent<engine::Rigidbody>());
    // The flash also writes the coat's colour, so the tint can be read only after it has ended.
    SecondsUntil([&] { return !deer->GetComponent<HitFeedback>()->Flashing(); });
    EXPECT_TRUE(deer->GetComponent<engine::BoxCollider>()->isTrigger);
    // The carcass darkens towards red.
    const glm::vec4 coat =
        world.Find("Deer/Model/Coat")->GetComponent<engine::MeshRenderer>()->material.color;
    // The literals take the live coat as 0.6 red and 0.4 green. Green must fall below 0.2, and red
    // to green must rise above 1.5, which plain darkening would leave unchanged.
    EXPECT_LT(coat.y, 0.4f * 0.5f);
    EXPECT_GT(coat.x / coat.y, 0.6f / 0.4f);
    const glm::vec3 lying = deer->GetTransform().Position();
    Frames(50);  // no longer moved by the simulation
    EXPECT_EQ(deer->GetTransform().Position(), lying);

    // The predator is put right onto the carcass, and the two frames let the trigger volume report
    // the meeting.
    playerNode->transform.SetPosition(lying);
    Frames(2);
    ASSERT_EQ(hud->Bodies("PlayerMeetFood").size(), 1u);
    data->Thirsty = 10;
    player->PlayerEatDown();
    Frames(2);
    // Eating destroys the animal's node, so the deer pointer must not be used from here on.
    EXPECT_FALSE(world.Find("Deer"));
    EXPECT_EQ(data->Thirsty, 110);
    EXPECT_EQ(hud->Bodies("PlayerLostTarger").size(), 1u);
}

TEST_F(Enemy, FallCheckRemovesAnimalsBelowTheWorldEveryFourSeconds) {
    EnemyManager* deer = SpawnEnemy("Deer", {200, 0.5f, 0});
    Frames(1);
    const double start = Now();
    // Waits until just past the check at 4 s, which the deer on the ground must survive. Dropped
    // right after it, the deer has to last until the next check at 8 s, which shows the interval.
    SecondsUntil([&] { return Now() - start > 4.0 + Dt / 2; });
    ASSERT_TRUE(world.Find("Deer"));
    deer->GetTransform().SetPosition({200, -150, 0});
    SecondsUntil([&] { return !world.Find("Deer"); });
    EXPECT_NEAR(Now() - start, 8.0, Dt / 2);
}

TEST_F(Enemy, AnimatorEventsOfAnAnimalPutThePredatorIdle) {
    EnemyManager* wolf = SpawnEnemy("Wolf", {200, 0.5f, 0});
    // The event goes from the animal's clip through this component on its model to the predator.
    // It is attached before the first frame, and the predator is set eating so that the event has
    // something to end.
    wolf->enemyModel->AddComponent<EnemyAnimatorEvent>();
    ASSERT_TRUE(wolf->mAnimator->AddEvent("Idle", 0.5f, "PlayerIdle"));
    Frames(1);
    player->PlayerEating();
    EXPECT_GE(SecondsUntil([&] { return PlayerState() == PlayerStateConst::PlayerIdleState; }, 2), 0);
}

}  // namespace
}  // namespace chartest
