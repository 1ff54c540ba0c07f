// The predator: its states, steering, attacks, contacts, carrying, meals,
// death and fall check.
#include <algorithm>
#include <vector>

#include "characters/PlayerAnimatorEvent.h"
#include "characters/PlayerAttackState.h"
#include "characters/PlayerTriggerEvent.h"
#include "engine/core/Node.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "game/PlayerControl.h"
#include "tests/characters/CharacterWorld.h"

namespace chartest {
namespace {

using Player = CharacterWorld;

// Runs one simulated predator and checks what its manager does with each request, contact and
// stick push. Requests such as PlayerAttack or PlayerJump take effect only when the current state
// allows them, and the animation or a direct PlayerIdle brings the predator back to idle. Requests
// show their result at once, while movement, animation and the fall check need frames to pass.
// Tests of death attach a game flow first and leave the main menu, where dying is refused.
TEST_F(Player, MachineStartsIdleAndJumpAndAttackStartOnlyFromIdle) {
    Frames(1);
    EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerIdleState);
    EXPECT_EQ(player->playFSMSystem->statesDict.size(), 8u);

    player->PlayerEating();
    player->PlayerJump();
    player->PlayerAttack();
    EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerEatingState);
    // PlayerIdle is accepted from eating, so the tests use it as a reset where waiting for an
    // animation is beside the point.
    player->PlayerIdle();
    player->PlayerJump();
    EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerJumpState);
    EXPECT_TRUE(player->mAnimator->IsTriggerSet("Jump"));
    EXPECT_TRUE(Playing("Player-Jump"));
    player->PlayerAttack();
    EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerJumpState);
    EXPECT_TRUE(game.Logged("3_____更改状态"));
}

TEST_F(Player, AttacksAlternateTheirAnimationsAndPlayWithNobodyInReach) {
    Frames(1);
    ASSERT_TRUE(player->seekEnemyList.empty());
    std::vector<std::string> played;
    // Three rounds are the fewest that show the order coming round again: bite, paw, bite.
    for (int i = 0; i < 3; ++i) {
        player->PlayerAttack();
        ASSERT_EQ(PlayerState(), PlayerStateConst::PlayerAttackState);
        const bool bite = player->mAnimator->IsTriggerSet("Attack");
        const bool paw = player->mAnimator->IsTriggerSet("AttackPaw");
        EXPECT_TRUE(Playing(bite ? "Player-Attack" : "Player-Swipe"));
        // Exactly one of the two triggers may be set.
        EXPECT_NE(bite, paw);
        played.push_back(bite ? "Attack" : "AttackPaw");
        player->PlayerIdle();
        // No frame has run, so the animator has not taken the trigger yet; the return to idle must
        // clear it, or the next round would find both set.
        EXPECT_FALSE(player->mAnimator->IsTriggerSet("Attack") ||
                     player->mAnimator->IsTriggerSet("AttackPaw"));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Attack", "AttackPaw", "Attack"}));
}

// Clips of one second: the first return to idle comes half a second before the end.
TEST_F(Player, JumpAndAttackAnimationsReturnToIdleHalfASecondBeforeTheirEnd) {
    Frames(1);
    ASSERT_TRUE(player->characterModel->GetComponent<PlayerAnimatorEvent>());
    // The jump has to come back to idle by itself, since the attack that follows starts only from
    // idle and nothing here calls PlayerIdle.
    for (const char* move : {"jump", "attack"}) {
        SCOPED_TRACE(move);
        if (std::string(move) == "jump") {
            player->PlayerJump();
        } else {
            player->PlayerAttack();
        }
        ASSERT_NE(PlayerState(), PlayerStateConst::PlayerIdleState);
        const double took =
            SecondsUntil([&] { return PlayerState() == PlayerStateConst::PlayerIdleState; }, 2);
        // The small tolerance absorbs the rounding of summed frame times; with frames of 0.02 s
        // the accepted span is 0.5 to 0.56 s.
        EXPECT_GE(took, 0.5 - 1e-6);
        // The clip starts when the animator takes the trigger, at the end of the next frame.
        EXPECT_LE(took, 0.5 + 3 * Dt);
        // Another second carries the clip past its end, so a later return to idle must find the
        // predator idle and leave it so.
        Frames(50);
        EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerIdleState);
    }
}

TEST_F(Player, AttackHitsEveryEnemyInReachOnceEvenWhenTheFirstDies) {
    std::vector<EnemyManager*> deer = {SpawnEnemy("Deer", {3, 0.5f, 0}), SpawnEnemy("Deer", {0, 0.5f, 4}),
                                       SpawnEnemy("Deer", {-5, 0.5f, 0})};
    // The first deer listed dies from the hit and leaves the list during the attack. That moves
    // deer[1] into its slot, so a loop stepping straight on by index would miss it.
    deer[0]->hp = 10;
    Frames(1);  // the animals list themselves
    ASSERT_EQ(player->seekEnemyList.size(), 3u);
    const float damage = data->playerData->attack + data->playerData->strength;

    player->PlayerAttack();
    // The hit points are expected exactly, with no clamp at zero for the dead animal.
    EXPECT_EQ(deer[0]->hp, 10 - damage);
    EXPECT_TRUE(deer[0]->IsDead());
    EXPECT_EQ(deer[1]->hp, 100 - damage);
    EXPECT_EQ(deer[2]->hp, 100 - damage);
    ASSERT_EQ(player->seekEnemyList.size(), 2u);
    EXPECT_TRUE(player->seekEnemyList[0].Is(deer[1]));

    player->PlayerAttack();  // not idle: no second hit
    EXPECT_EQ(deer[1]->hp, 100 - damage);

    // An animal gone from the world is skipped.
    world.DestroyImmediate(&deer[1]->GetNode());
    // No frames run here, so the animation cannot end the attack; without this call the next one
    // would be refused.
    player->PlayerIdle();
    player->PlayerAttack();
    // Two hits in total: the attack tried outside idle must not count as a third.
    EXPECT_EQ(deer[2]->hp, 100 - 2 * damage);
}

TEST_F(Player, TurnsOnlyWithTheJoystickPushedPastATenth) {
    Frames(1);
    // The limit itself is tested: a push of exactly 0.1 must not turn, only one above it.
    for (float push : {0.1f, 0.5f}) {
        SCOPED_TRACE(push);
        Stick(push, 0);
        const float before = player->characterModel->transform.LocalEulerAngles().y;
        Frames(10);
        const float turned = player->characterModel->transform.LocalEulerAngles().y - before;
        // A full push turns 80 degrees a second, so half a push over ten frames of 0.02 s gives
        // 0.5 * 80 * 0.2 = 8 degrees.
        EXPECT_NEAR(turned, push > 0.1f ? push * 80 * Dt * 10 : 0.0f, 1e-3);
    }
}

TEST_F(Player, MovesAlongTheModelOnlyWhenForwardOrBackAndKeepsFalling) {
    // High enough that the ground cannot end the fall while the cases run.
    playerNode->transform.SetPosition({0, 50, 0});  // in the air
    Frames(1);
    // Speed is 8 times the push, and a push of 0.1 counts as none. The blend uses the size of the
    // speed, so going back at 4 lies a third of the way from walk (2) to run (8): 1 + (4 - 2) / (8
    // - 2) = 1.333.
    struct Case {
        float stick, speed, pace;
    };
    // The blend follows the body's speed over the ground: 2 runs (at 8), 1 walks (at 2).
    for (const Case& c : {Case{1, 8, 2}, Case{-0.5f, -4, 1 + 1 / 3.0f}, Case{0.1f, 0, 0}}) {
        SCOPED_TRACE(c.stick);
        Stick(0, c.stick);
        // Steering may set only the horizontal velocity. If it also wrote the vertical part, the
        // fall would stop gaining speed and the comparison below would fail.
        const float fallBefore = player->mRigidboy->Velocity().y;
        Frames(3);
        EXPECT_NEAR(glm::length(player->movingDirect - glm::vec3(0, 0, c.speed)), 0.0f, 1e-4);
        const glm::vec3 v = player->mRigidboy->Velocity();
        EXPECT_NEAR(v.z, c.speed, 1e-3);
        EXPECT_NEAR(v.x, 0.0f, 1e-3);
        EXPECT_LT(v.y, fallBefore);
        EXPECT_NEAR(player->mAnimator->GetFloat("Forwad"), c.pace, 1e-5);
    }
}

// Turning on the spot moves no feet over the ground: the predator idles, where it once walked.
TEST_F(Player, TurningOnTheSpotIdlesAndLeavingTheBlendRestoresTheRate) {
    Frames(1);
    // Well past the turning limit but with no forward part, so the body turns without covering
    // ground.
    Stick(0.8f, 0);
    Frames(5);
    EXPECT_NEAR(player->mAnimator->GetFloat("Forwad"), 0.0f, 1e-6);
    Stick(0, 1);
    Frames(5);
    EXPECT_NEAR(player->mAnimator->speed, 1.0f, 0.02) << "a run at the speed it is made for";
    // Stopping the body first gives a playback rate still tied to ground speed a reason to differ
    // from 1 during the jump.
    player->mRigidboy->SetVelocity({0, 0, 0});
    player->PlayerJump();
    Frames(1);
    EXPECT_FLOAT_EQ(player->mAnimator->speed, 1.0f) << "a jump plays at its own pace";
}

// Adds a recorder for the three contact messages and three trigger volumes, placed 100 units off
// so that none touches the predator until a test moves it or passes it to SetCurrentCollider. The
// pointers are borrowed and never deleted here.
struct Contact : CharacterWorld {
    testsupport::MessageRecorder* hud = nullptr;
    engine::Collider* food = nullptr;
    engine::Collider* water = nullptr;
    engine::Collider* rock = nullptr;
    engine::Node* foodParent = nullptr;

    void SetUp() override {
        CharacterWorld::SetUp();
        hud = game.Recorder({"PlayerMeetFood", "PlayerMeetWater", "PlayerLostTarger"});
        // The carcass gets a parent of its own so that dropping it can be checked to restore that
        // parent.
        foodParent = world.CreateNode("EnemyPoint");
        food = Volume("Carcass", "Enemy", {100, 0, 0}, foodParent);
        water = Volume("Lake", "Water", {-100, 0, 0});
        rock = Volume("Rock", "Default", {0, 0, 100});
        Frames(1);
    }
    // Makes a box that reports overlaps without pushing bodies, and returns the collider because
    // that is what SetCurrentCollider takes.
    engine::Collider* Volume(const char* name, const char* layer, glm::vec3 at,
                             engine::Node* parent = nullptr) {
        engine::Node* n = world.CreateNode(name, parent);
        n->SetLayer(layer);
        n->transform.SetPosition(at);
        auto* box = n->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return box;
    }
    // Empties the record as it reads it, so each call returns only the messages since the previous
    // one. A bare call throws away what a test's preparation caused.
    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const auto& e : hud->received)
            names.push_back(e.name);
        hud->received.clear();
        return names;
    }
};

TEST_F(Contact, ReportsFoodWaterAndLossAndRemembersEveryContact) {
    struct Case {
        engine::Collider* contact;
        std::vector<std::string> heard;
    };
    // The rock sends no message yet is still remembered, and losing it is reported all the same.
    for (const Case& c : {Case{food, {"PlayerMeetFood"}}, Case{water, {"PlayerMeetWater"}}, Case{rock, {}},
                          Case{nullptr, {"PlayerLostTarger"}}}) {
        player->SetCurrentCollider(c.contact);
        EXPECT_EQ(Heard(), c.heard);
        EXPECT_EQ(player->currentCollider(), c.contact);
    }
    EXPECT_EQ(LogCount("吃"), 1);
}

TEST_F(Contact, TriggerVolumesReachTheManagerThroughThePlayerObject) {
    ASSERT_TRUE(playerNode->GetComponent<PlayerTriggerEvent>());
    // The volume moves onto the predator, so the contact comes from physics and not from a direct
    // call.
    water->GetNode().transform.SetPosition({0, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(Heard(), std::vector<std::string>{"PlayerMeetWater"});
    Frames(5);  // staying says nothing
    EXPECT_TRUE(Heard().empty());
    water->GetNode().transform.SetPosition({-100, 0, 0});
    Frames(2);
    EXPECT_EQ(Heard(), std::vector<std::string>{"PlayerLostTarger"});
}

TEST_F(Contact, CarriedFoodMovesWithThePredatorAndHidesContactChangesUntilDropped) {
    player->SetCurrentCollider(food);
    // Drops the food message, so the next check hears only what gets through while carrying.
    Heard();
    const glm::vec3 at = food->GetNode().transform.Position();
    player->PlayerPickup();
    EXPECT_TRUE(player->isTackWay);
    // Pickup changes the parent but must keep the world position, so the food does not jump to the
    // pickup point.
    EXPECT_EQ(food->GetNode().Parent(), player->pickupPointTrans.Get());
    EXPECT_NEAR(glm::distance(food->GetNode().transform.Position(), at), 0.0f, 1e-3);

    // Neither a new contact nor a loss may replace the carried food, because the drop must still
    // know what to release.
    player->SetCurrentCollider(water);
    player->SetCurrentCollider(nullptr);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(player->currentCollider(), food);

    playerNode->transform.SetPosition({0, 0.5f, 20});
    const glm::vec3 carriedTo = food->GetNode().transform.Position();
    EXPECT_NEAR(carriedTo.z, at.z + 20, 1e-3);

    player->PlayeuDiscard();
    EXPECT_FALSE(player->isTackWay);
    EXPECT_EQ(food->GetNode().Parent(), foodParent);
    EXPECT_NEAR(glm::distance(food->GetNode().transform.Position(), carriedTo), 0.0f, 1e-3);
    player->SetCurrentCollider(water);
    EXPECT_EQ(Heard(), std::vector<std::string>{"PlayerMeetWater"});
}

TEST_F(Contact, PickingUpNothingStillCarries) {
    // SetUp makes no contact, so nothing is held; the flag is set anyway, and the drop must cope
    // with an empty hold.
    player->PlayerPickup();
    EXPECT_TRUE(player->isTackWay);
    player->PlayeuDiscard();
    EXPECT_FALSE(player->isTackWay);
}

TEST_F(Contact, FinishingAMealEatsOnlyFoodLyingInReach) {
    struct Case {
        const char* name;
        engine::Collider* contact;
        bool carried, eaten;
    };
    // Food lying in reach comes last because eating it destroys the carcass whose collider the
    // earlier cases use.
    for (const Case& c : {Case{"water", water, false, false}, Case{"carried food", food, true, false},
                          Case{"food", food, false, true}}) {
        SCOPED_TRACE(c.name);
        data->Thirsty = 30;
        player->SetCurrentCollider(c.contact);
        if (c.carried) player->PlayerPickup();
        player->PlayerEating();
        ASSERT_EQ(PlayerState(), PlayerStateConst::PlayerEatingState);
        player->PlayerEatDown();
        EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerIdleState);
        EXPECT_TRUE(Playing("Food-Eaten-Completely"));
        EXPECT_EQ(data->Thirsty, c.eaten ? 130.0f : 30.0f);
        // Puts the carcass back under EnemyPoint, where the lookup below expects it, and lets the
        // next case set a contact again.
        if (c.carried) player->PlayeuDiscard();
        Frames(1);
        EXPECT_EQ(world.Find("EnemyPoint/Carcass") != nullptr, !c.eaten);
    }
}

TEST_F(Player, DiesOnceAndNeverInTheMainMenu) {
    GameManager* flow = AttachGameFlow();
    Frames(1);
    ASSERT_EQ(flow->gameState(), GameState::MainMenu);
    player->PlayerDeath();
    EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerIdleState);
    EXPECT_TRUE(game.Logged("Player is dead: False"));

    flow->SetGameState(GameState::GameOver);  // any state but the main menu
    // Counted after the state change, so that any such line it logged itself is not blamed on the
    // death.
    const int overs = LogCount("GameOver");
    player->PlayerDeath();
    EXPECT_TRUE(player->PlayerIsDeath());
    EXPECT_TRUE(player->mAnimator->IsTriggerSet("Death"));
    EXPECT_TRUE(Playing("Player-Death"));
    EXPECT_TRUE(Playing("Player - Game - Over"));
    EXPECT_EQ(LogCount("GameOver"), overs + 1);

    player->PlayerDeath();
    EXPECT_TRUE(game.Logged("Player is dead: True"));
    EXPECT_EQ(LogCount("GameOver"), overs + 1);
}

// With the game's cross-fades: a bite tapped while the previous one fades back to idle plays
// until its own return to idle, never cut short by the faded-out clip's later events.
TEST_F(Player, QuickBitesEachLastUntilTheirOwnReturnToIdle) {
    Frames(1);
    player->mAnimator->SetController("Animations/Chars/PlayerFades");
    Frames(1);
    for (int bite = 0; bite < 4; ++bite) {
        SCOPED_TRACE(bite);
        player->PlayerAttack();
        ASSERT_EQ(PlayerState(), PlayerStateConst::PlayerAttackState);
        const double lasted =
            SecondsUntil([&] { return PlayerState() == PlayerStateConst::PlayerIdleState; }, 3);
        // A late event from the previous bite would end this one early and show up here as less
        // than half a second.
        EXPECT_GE(lasted, 0.5 - 1e-6);
        Frames(5);  // the next tap comes 0.1 s into the fade back to idle
        ASSERT_TRUE(player->mAnimator->IsInTransition());
    }
}

// A dead predator stays dead and where it fell: a bite's late return to idle in the frame of
// the death, an eat press and the stick held from its last walk change nothing.
TEST_F(Player, ADeadPredatorStaysDeadAndWhereItFell) {
    GameManager* flow = AttachGameFlow();
    Frames(1);
    flow->SetGameState(GameState::GameOver);  // any state but the main menu
    player->PlayerAttack();
    Frames(1);  // the animator takes the bite
    engine::Animator* animator = player->mAnimator.Get();
    // Clips last one second, so a frame advances the normalized time by 0.02. The loop stops where
    // the next frame crosses 0.5, putting the death just before the bite's return to idle.
    while (animator->NormalizedTime() + Dt < 0.5)
        Frames(1);
    player->PlayerDeath();
    Frames(1);  // the bite passes its first return to idle
    EXPECT_TRUE(player->PlayerIsDeath());
    player->PlayerEating();
    EXPECT_TRUE(player->PlayerIsDeath());

    player->PlayerIdle();  // as a new game does
    Stick(0, 1);
    Frames(25);
    // Proves the predator was really running; the stick stays pushed through the death, which
    // would carry it about 16 units in the 100 frames below.
    ASSERT_GT(player->mRigidboy->Velocity().z, 7.0f);
    player->PlayerDeath();
    const glm::vec3 fell = playerNode->transform.Position();
    Frames(100);
    EXPECT_TRUE(player->PlayerIsDeath());
    const glm::vec3 now = playerNode->transform.Position();
    EXPECT_NEAR(glm::length(glm::vec2(now.x - fell.x, now.z - fell.z)), 0.0f, 0.05f);
}

// The desktop walker on the predator's node (the node its contacts come to) walks it while it
// lives and leaves it where it fell once dead.
TEST_F(Player, TheKeyboardWalkerStopsWithThePredatorsDeath) {
    auto& keys = game.engine->AddSystem(std::make_unique<engine::InputSystem>(game.engine->time));
    engine::Node* walker = world.CreateNode("Walker");
    walker->transform.SetPosition({10, 1, 0});
    walker->AddComponent<engine::CharacterController>();
    // Links this node to the predator whose death must stop the walker.
    walker->AddComponent<PlayerTriggerEvent>()->playerManager = player;
    walker->AddComponent<PlayerControl>();
    GameManager* flow = AttachGameFlow();
    Frames(1);
    flow->SetGameState(GameState::GameOver);  // any state but the main menu
    keys.SetAxisOverride("Vertical", 1.0f);
    const float start = walker->transform.Position().z;
    Frames(10);
    EXPECT_GT(walker->transform.Position().z, start + 1.0f);

    player->PlayerDeath();
    const float fell = walker->transform.Position().z;
    Frames(10);
    // Compared exactly, since not even one more step is allowed.
    EXPECT_EQ(walker->transform.Position().z, fell);
}

TEST_F(Player, FallCheckEndsTheGameEveryEightSecondsBelowTheWorld) {
    GameManager* flow = AttachGameFlow();
    Frames(1);  // the check starts here
    const double start = Now();
    // Half a frame past eight seconds makes sure the first check has run, whichever way the time
    // rounds.
    SecondsUntil([&] { return Now() - start > 8.0 + Dt / 2; });
    EXPECT_EQ(LogCount("GameOver"), 0);  // standing on the ground

    // Moved just after the check at 8 s, so the fall is noticed only at 16 s, and again at 24 s
    // although the game is already over.
    playerNode->transform.SetPosition({0, -150, 0});
    SecondsUntil([&] { return LogCount("GameOver") > 0; });
    EXPECT_NEAR(Now() - start, 16.0, Dt / 2);
    EXPECT_EQ(flow->gameState(), GameState::GameOver);
    SecondsUntil([&] { return LogCount("GameOver") > 1; });
    EXPECT_NEAR(Now() - start, 24.0, Dt / 2);
}

struct NoScenePlayer : CharacterWorld {
    // Set in the constructor, which runs before SetUp.
    NoScenePlayer() { scenePlayer = false; }
};

TEST_F(NoScenePlayer, PlayerIsMadeFromTheTemplateAndAgainOnceGone) {
    engine::Node* made = world.Find("Player");
    ASSERT_TRUE(made);
    EXPECT_EQ(player->playerObj(), made);
    EXPECT_TRUE(made->GetComponent<PlayerTriggerEvent>());
    EXPECT_EQ(player->characterModel.Get(), made->Child(0));
    EXPECT_EQ(player->pickupPointTrans->Name(), "PickupPoint");

    // The next playerObj call must notice that its object is gone and build another, not return
    // the old pointer.
    world.DestroyImmediate(made);
    engine::Node* again = player->playerObj();
    ASSERT_TRUE(again);
    EXPECT_EQ(again, world.Find("Player"));
}

}  // namespace
}  // namespace chartest
