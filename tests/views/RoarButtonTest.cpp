// The roar button (Unknow_BTN): every press is reported; a ready button roars and then rests,
// its ring filling round until the roar is back. R on the desktop presses it.
#include <gtest/gtest.h>

#include "game/DesktopPlay.h"
#include "tests/views/GamaPanelViewFixture.h"

namespace hudtest {
namespace {

// HudWorld is a base, so its world is complete before the player member below is initialised from
// it.
struct RoarButton : ::testing::Test, HudWorld {
    PlayerManager* player = world.flow->playerManager();
    engine::Node* button() const { return hud->ActionNode(HudAction::Roar); }
    engine::ui::Image* Ring() const { return button()->FindChild("Ring")->GetComponent<engine::ui::Image>(); }
    int State() const { return player->playFSMSystem->currentState->ID; }
};

TEST_F(RoarButton, ARoarRestsTheButtonWhileItsRingFillsAndEveryPressIsReported) {
    const engine::ui::ImageType look = Ring()->type;
    // Taken before the press, so the measured rest includes the roar itself.
    const double roared = world.engine.time.Time();
    Tap(button());
    EXPECT_EQ(Count(TouchReport), 1);
    EXPECT_EQ(State(), PlayerStateConst::PlayerRoaringState);
    EXPECT_FALSE(hud->Roar().Ready());
    EXPECT_EQ(Ring()->type, engine::ui::ImageType::Filled);

    // The roar ends well before the rest does, so at this point the ring has begun to fill but is
    // less than half full.
    world.FramesUntil([&] { return State() == PlayerStateConst::PlayerIdleState; });
    const float filled = Ring()->FillAmount();
    EXPECT_GT(filled, 0.0f);
    EXPECT_LT(filled, 0.5f);
    Tap(button());  // resting: reported, no roar
    EXPECT_EQ(Count(TouchReport), 2);
    EXPECT_EQ(State(), PlayerStateConst::PlayerIdleState);
    // The refused press must not restart the rest: the ring goes on from where it was.
    EXPECT_GT(Ring()->FillAmount(), filled);

    world.FramesUntil([&] { return hud->Roar().Ready(); });
    // The margin allows for the rest ending between two frames.
    EXPECT_NEAR(world.engine.time.Time() - roared, RoarCooldown::Seconds, 0.25);
    // Filled is used just for the rest; afterwards the ring gets back the image type it had.
    EXPECT_EQ(Ring()->type, look);
    Tap(button());
    EXPECT_EQ(State(), PlayerStateConst::PlayerRoaringState);
}

TEST_F(RoarButton, PausedTheRestStandsStill) {
    Tap(button());
    Frames(5);
    const float filled = Ring()->FillAmount();
    world.engine.time.SetTimeScale(0.0f);
    Frames(30);
    // Exact equality is right here, as the fill follows game time and none passes at scale 0.
    EXPECT_EQ(Ring()->FillAmount(), filled);
}

TEST_F(RoarButton, RIsTheRoarsKeyWithItsBadge) {
    world.Find("GameManager")->AddComponent<DesktopPlay>();
    Frames(1);
    engine::Node* badge = button()->FindChild("Key");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->ActiveSelf(), DesktopPlay::showKeyBadges);
    EXPECT_EQ(badge->FindChild("Text")->GetComponent<engine::ui::Text>()->GetText(), "R");
    world.input->InjectKeyDown("R");
    // The key stays down for one frame so that the press is seen before the release.
    Frames(1);
    world.input->InjectKeyUp("R");
    EXPECT_EQ(State(), PlayerStateConst::PlayerRoaringState);
    // The key goes the same way as a tap and is reported once, not twice.
    EXPECT_EQ(Count(TouchReport), 1);
}

}  // namespace
}  // namespace hudtest
