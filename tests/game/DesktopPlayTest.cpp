// Desktop keys on the HUD: each reaches the handler a touch on its control reaches, only while
// the control is shown and the HUD is live; the movement keys drive the joystick's knob.
#include <gtest/gtest.h>

#include "game/DesktopPlay.h"
#include "shell/UIManagerQ.h"
#include "tests/views/GamaPanelViewFixture.h"

namespace hudtest {
namespace {

struct Keys : ::testing::Test, HudWorld {
    DesktopPlay* desk = nullptr;
    void SetUp() override {
        desk = world.Find("GameManager")->AddComponent<DesktopPlay>();
        Frames(1);
    }
    void Tap(const char* key) {
        world.input->InjectKeyDown(key);
        Frames(1);
        world.input->InjectKeyUp(key);
        Frames(1);
    }
    engine::Node* Badge(HudAction action) const { return hud->ActionNode(action)->FindChild("Key"); }
};

TEST_F(Keys, AKeyActsOnlyOnAShownControl) {
    Tap("F");  // no food: the pick-up button is hidden
    EXPECT_EQ(Count(TouchReport), 0);
    EXPECT_FALSE(Shown(HudAction::Drop));

    Send("PlayerMeetFood");
    Tap("F");
    EXPECT_EQ(Count(TouchReport), 1);
    EXPECT_TRUE(Shown(HudAction::Drop));
    EXPECT_FALSE(Shown(HudAction::Pickup));
    Tap("G");
    EXPECT_FALSE(Shown(HudAction::Drop));

    // Attack on both of its keys, jump, teleport: one touch report each.
    const size_t before = LogSize();
    for (const char* key : {"Space", "J", "K", "T"})
        Tap(key);
    EXPECT_EQ(Count(TouchReport, before), 4);
    EXPECT_FALSE(hud->ThroughReady());
}

TEST_F(Keys, HoldingEFillsTheEatSliderAndLettingGoResetsIt) {
    Send("PlayerMeetFood");
    world.input->InjectKeyDown("E");
    Frames(5);
    EXPECT_GT(hud->Eat_Slider->Value(), 0.3f);
    world.input->InjectKeyUp("E");
    Frames(1);
    EXPECT_EQ(hud->Eat_Slider->Value(), 0.0f);
    EXPECT_FALSE(hud->IsEating());

    Send("PlayerMeetWater");
    world.input->InjectKeyDown("Q");
    Frames(2);
    EXPECT_TRUE(hud->IsDrinking());
    world.input->InjectKeyUp("Q");
    Frames(1);
    EXPECT_FALSE(hud->IsDrinking());
}

// Q held at the water, then T: the teleport leaves the water and the drink button goes, which
// ends the hold as a finger's would; the key's later lift does not end anything again.
TEST_F(Keys, AHeldKeyEndsItsHoldWhenItsControlGoes) {
    auto state = [&] { return world.flow->playerManager()->playFSMSystem->currentState->ID; };
    Send("PlayerMeetWater");
    world.input->InjectKeyDown("Q");
    Frames(2);
    ASSERT_TRUE(hud->IsDrinking());
    ASSERT_EQ(state(), PlayerStateConst::PlayerEatingState);

    Tap("T");
    Send("PlayerLostTarger");
    Frames(1);
    EXPECT_FALSE(hud->IsDrinking());
    EXPECT_EQ(state(), PlayerStateConst::PlayerIdleState);
    Tap("Space");
    EXPECT_EQ(state(), PlayerStateConst::PlayerAttackState);
    world.input->InjectKeyUp("Q");
    Frames(1);
    EXPECT_EQ(state(), PlayerStateConst::PlayerAttackState);
}

TEST_F(Keys, NoKeyActsWhileTheHudIsNotLive) {
    Send("SetRaycastBgState", true);  // the camera opening
    Tap("Space");
    EXPECT_EQ(Count(TouchReport), 0);
    Send("SetRaycastBgState", false);

    Tap("Escape");  // pause: game time stops
    EXPECT_EQ(world.engine.time.TimeScale(), 0.0f);
    for (const char* key : {"Space", "K", "T", "Tab"})
        Tap(key);
    EXPECT_EQ(Count(TouchReport), 0);
    EXPECT_EQ(UIManagerQ::Instance().Live("SidebarPanel"), nullptr);
    EXPECT_TRUE(hud->ThroughReady());
}

// A level's lost panel is no view of the stack: the HUD is on top behind it, yet the game is over.
TEST_F(Keys, NoKeyActsBehindALevelsLostPanel) {
    world.flow->SetGameState(GameState::GameOver);
    world.flow->uiManager()->PopPanel();
    ASSERT_EQ(world.flow->uiManager()->Top(), hud);
    ASSERT_GT(world.engine.time.TimeScale(), 0.0f);
    world.input->InjectKeyDown("W");
    Tap("T");
    EXPECT_TRUE(hud->ThroughReady());
    EXPECT_EQ(world.inputs->verticalValue, 0.0f);
    EXPECT_EQ(Count(TouchReport), 0);
}

TEST_F(Keys, MovementKeysMoveTheKnobAndReachTheInputManager) {
    world.input->InjectKeyDown("W");
    world.FramesUntil([&] { return world.inputs->verticalValue >= 1.0f; }, 100);
    EXPECT_EQ(world.inputs->verticalValue, 1.0f);
    const glm::vec2 knob = hud->etcJoystick->KnobOffset();
    EXPECT_NEAR(knob.x, 0.0f, 1e-4f);
    EXPECT_NEAR(knob.y, hud->etcJoystick->radius, 1e-3f);  // pushed up its full reach
    EXPECT_GT(Count(TouchReport), 0);                      // as a finger on the stick

    world.input->InjectKeyUp("W");
    world.FramesUntil([&] { return world.inputs->verticalValue == 0.0f; }, 100);
    EXPECT_EQ(world.inputs->verticalValue, 0.0f);
    EXPECT_EQ(hud->etcJoystick->KnobOffset(), glm::vec2(0.0f));

    // At rest the keys leave a finger's stick alone.
    engine::Node* stick = &hud->etcJoystick->GetNode();
    const glm::vec2 centre = uitest::CenterOf(stick);
    world.input->InjectPointerDown(centre);
    Frames(1);
    world.input->InjectPointerMove(centre + glm::vec2(80, 0));
    Frames(3);
    EXPECT_NEAR(world.inputs->horizontalValue, 1.0f, 1e-3f);
    world.input->InjectPointerUp(centre + glm::vec2(80, 0));
    Frames(1);

    // A held key when the game pauses: the stick goes back to rest.
    world.input->InjectKeyDown("D");
    world.FramesUntil([&] { return world.inputs->horizontalValue >= 1.0f; }, 100);
    Tap("Escape");
    world.input->InjectKeyUp("D");
    Frames(3);
    EXPECT_EQ(hud->etcJoystick->KnobOffset(), glm::vec2(0.0f));
    EXPECT_EQ(world.inputs->horizontalValue, 0.0f);
}

TEST_F(Keys, EveryControlShowsItsKeyOnDesktopOnly) {
    for (const HudBinding& b : DesktopPlay::Bindings()) {
        engine::Node* badge = Badge(b.action);
        ASSERT_NE(badge, nullptr) << b.label;
        EXPECT_EQ(badge->ActiveSelf(), DesktopPlay::showKeyBadges) << b.label;
        EXPECT_EQ(badge->FindChild("Text")->GetComponent<engine::ui::Text>()->text, b.label);
    }
}

TEST(KeysOnAPhone, NoBadgesWhenThePlatformHasNoKeyboard) {
    const bool desktop = DesktopPlay::showKeyBadges;
    DesktopPlay::showKeyBadges = false;
    {
        HudWorld w;
        w.world.Find("GameManager")->AddComponent<DesktopPlay>();
        w.Frames(1);
        for (const HudBinding& b : DesktopPlay::Bindings())
            EXPECT_FALSE(w.hud->ActionNode(b.action)->FindChild("Key")->ActiveSelf()) << b.label;
    }
    DesktopPlay::showKeyBadges = desktop;
}

TEST_F(Keys, LosingTheWindowsFocusInABattlePausesAsThePauseButtonDoes) {
    desk->OnFocusChanged(false);  // main menu: nothing to pause
    EXPECT_EQ(Count("TestADInterstitial"), 0);

    world.flow->SetGameState(GameState::GameInit);
    ASSERT_LT(world.FramesUntil([&] { return world.flow->gameState() == GameState::Battle; }, 400), 400);
    Frames(1);
    desk->OnFocusChanged(true);
    EXPECT_EQ(Count("TestADInterstitial"), 0);
    desk->OnFocusChanged(false);
    EXPECT_EQ(world.engine.time.TimeScale(), 0.0f);
    EXPECT_EQ(world.flow->uiManager()->Top(), world.flow->uiManager()->Loaded("PausePanelView"));
    EXPECT_EQ(Count("TestADInterstitial"), 1);
    // Already paused: a second loss opens nothing more.
    desk->OnFocusChanged(false);
    EXPECT_EQ(Count("TestADInterstitial"), 1);
}

}  // namespace
}  // namespace hudtest
