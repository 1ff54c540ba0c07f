// The predator's stamina: a run spends it, a walk or a rest wins it back, an empty bar only
// winds the predator, and the upgrades lengthen the run.
#include "tests/characters/CharacterWorld.h"

namespace chartest {
namespace {

struct Stamina : CharacterWorld {
    void SetUp() override {
        CharacterWorld::SetUp();
        Frames(1);
        data->isInGame = true;
        data->Stamina = data->StaminaMax();
        data->HP = data->VP = data->Thirsty = 100;
    }
    float Speed() const { return glm::length(player->movingDirect); }
};

TEST_F(Stamina, ARunWindsThePredatorWhichWalksUntilAQuarterIsBackThenRunsAgain) {
    Stick(0, 1);
    const double run = SecondsUntil([&] { return player->stamina.Winded(); }, 60);
    EXPECT_NEAR(run, 100.0 / PlayerStamina::RunCost, 0.1);
    EXPECT_FALSE(player->PlayerIsDeath());
    EXPECT_EQ(data->Stamina, 0.0f);
    // Winded, the same push only walks, and the walk wins the breath back.
    Frames(2);
    EXPECT_NEAR(Speed(), 8.0f * PlayerStamina::WalkPush, 1e-3);
    // The blend follows the body: half the run's speed is nearer the walk clip than the run.
    EXPECT_LT(player->mAnimator->GetFloat("Forwad"), 1.5f);
    const double rest = SecondsUntil([&] { return !player->stamina.Winded(); });
    EXPECT_NEAR(rest, 25.0 / PlayerStamina::Recovery, 0.1);
    Frames(2);
    EXPECT_NEAR(Speed(), 8.0f, 1e-3);
    EXPECT_LT(data->Stamina, 25.0f);
}

TEST_F(Stamina, WalkingStandingAndGoingBackRestoreItUpToTheFullBar) {
    for (float push : {0.0f, PlayerStamina::WalkPush, -1.0f}) {
        SCOPED_TRACE(push);
        data->Stamina = 50;
        Stick(0, push);
        Frames(50);  // one second
        EXPECT_NEAR(data->Stamina, 50 + PlayerStamina::Recovery, 0.05f);
    }
    Stick(0, 0);
    Frames(400);
    EXPECT_EQ(data->Stamina, data->StaminaMax());
}

TEST_F(Stamina, NothingIsSpentOutsideABattleOrWhileEating) {
    GameManager* game = AttachGameFlow();
    Stick(0, 1);
    game->SetGameState(GameState::GameOver);
    Frames(50);
    EXPECT_EQ(data->Stamina, 100.0f);
    game->SetGameState(GameState::Battle);
    player->PlayerEating();
    data->Stamina = 50;
    Frames(50);
    EXPECT_NEAR(data->Stamina, 50 + PlayerStamina::Recovery, 0.05f);
}

TEST_F(Stamina, UpgradesRaiseWhatTheBarHoldsAndTheRefillFillsIt) {
    auto* hud = game.Recorder({"SetSliderValue"});
    data->playerData->staminaUI = 8;
    EXPECT_EQ(data->StaminaMax(), 200.0f);
    data->InitPlayerProperty();
    Frames(4);
    EXPECT_EQ(data->Stamina, 200.0f);
    Stick(0, 1);
    const double run = SecondsUntil([&] { return player->stamina.Winded(); }, 60);
    EXPECT_NEAR(run, 200.0 / PlayerStamina::RunCost, 0.1);
    float last = -1;
    for (const auto& m : hud->received) {
        const auto* items = m.body ? m.body->AsArray() : nullptr;
        if (items && *(*items)[0].AsText() == "Stamina") last = *(*items)[1].AsFloat();
    }
    EXPECT_EQ(last, 0.0f);
}

}  // namespace
}  // namespace chartest
