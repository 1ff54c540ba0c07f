// The predator's roar: from idle only, its sound and animation and the way back to idle, and the
// gentle animals around it running off for a while, however far they stood.
#include "characters/PlayerRoaringState.h"
#include "tests/characters/CharacterWorld.h"

namespace chartest {
namespace {

struct Roar : CharacterWorld {
    static int StateOf(const EnemyManager* e) { return CharacterWorld::StateOf(e->enemyFSMSystem); }
    float Away(const EnemyManager* e) const {
        return glm::distance(e->GetTransform().Position(), playerNode->transform.Position());
    }
};

TEST_F(Roar, ComesOnlyFromIdleWithItsSoundThenReturnsToIdle) {
    Frames(1);
    ASSERT_TRUE(player->PlayerRoar());
    EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerRoaringState);
    Frames(1);
    EXPECT_TRUE(Playing("Player-Roar"));
    EXPECT_FALSE(Playing("Player-Attack"));
    const double back = SecondsUntil([&] { return PlayerState() == PlayerStateConst::PlayerIdleState; });
    EXPECT_NEAR(back, PlayerRoaringState::Seconds, 2 * kDt);

    player->PlayerAttack();
    EXPECT_FALSE(player->PlayerRoar());
    EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerAttackState);
    player->PlayerDeath();
    EXPECT_FALSE(player->PlayerRoar());
}

TEST_F(Roar, GentleAnimalsWithinItsRangeRunOffForAWhileAndHuntersStand) {
    struct Case {
        const char* species;
        float distance;
        bool flees;
    };
    const Case cases[] = {{"Deer", 40, true}, {"Hare", 12, true}, {"Deer", 60, false}, {"Wolf", 40, false}};
    std::vector<EnemyManager*> animals;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each on its own bearing, beyond every species' sight but the hare's.
        const float a = static_cast<float>(i) * 1.5f;
        animals.push_back(SpawnEnemy(
            cases[i].species, {cases[i].distance * std::cos(a), 0.5f, cases[i].distance * std::sin(a)}));
    }
    Frames(2);
    ASSERT_TRUE(player->PlayerRoar());
    Frames(10);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].species + std::string(" ") + std::to_string(cases[i].distance));
        const bool running = StateOf(animals[i]) == EnemyStateConst::EnemyChaseState;
        EXPECT_EQ(running, cases[i].flees);
        if (cases[i].flees) {
            EXPECT_GT(Away(animals[i]), cases[i].distance);
        }
    }
    // The fright wears off: out of sight, the deer settles again.
    EXPECT_GT(SecondsUntil([&] { return StateOf(animals[0]) == EnemyStateConst::EnemyIdleState; }), 4.0);
}

// The shipped predator has the roar to play: its trigger leads to the roar clip and idle back.
TEST(RoarAnimation, TheShippedControllerPlaysTheRoarAndReturnsToIdle) {
    testsupport::GameWorld game;
    engine::AnimationSystem::Install(*game.engine);
    auto* animator = game.engine->world.CreateNode("Model")->AddComponent<engine::Animator>();
    animator->controller = "Animations/Sabertooth/Controller";
    game.Frames(1, kDt);
    animator->SetTrigger("Roar");
    game.Frames(10, kDt);
    EXPECT_EQ(animator->CurrentStateName(), "Roar");
    animator->SetTrigger("Idle");
    game.Frames(20, kDt);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

}  // namespace
}  // namespace chartest
