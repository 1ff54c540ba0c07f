// The HUD on the real template: the player's reports show and hide the context controls, the
// bars and texts follow the vital statistics, hold-to-eat and hold-to-drink run on game time, the
// teleport button refills, and the start sequence ends with the native command.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/BoxCollider.h"
#include "shell/SidebarPanel.h"
#include "shell/UIManagerQ.h"
#include "tests/views/GamaPanelViewFixture.h"

namespace hudtest {
namespace {

using Framework::MessageArray;

// Each test builds its own world and HUD through HudWorld's constructor. The accessors read
// through hud on each call, so they are valid only once that constructor has found the panel.
struct Hud : ::testing::Test, HudWorld {
    engine::Node* Pickup() const { return &hud->Pickup_BTN->GetNode(); }
    engine::Node* Discard() const { return &hud->Discard_BTN->GetNode(); }
    engine::Node* EatSlider() const { return &hud->Eat_Slider->GetNode(); }
    engine::Node* EatButton() const { return hud->Eat_BTN.Get(); }
    engine::Node* Drink() const { return hud->Drinking_BTN.Get(); }
    float EatValue() const { return hud->Eat_Slider->Value(); }
    // Refill of the teleport button as the image's fill amount; the teleport test reads exactly 1
    // once the button is ready again.
    float ThroughFill() const {
        return hud->Through_BTN->GetNode().GetComponent<engine::ui::Image>()->FillAmount();
    }
    PlayerManager& Player() const { return *world.flow->playerManager(); }
    PlayerDataManager& Data() const { return *world.flow->playerDataManager(); }

    // A carcass the predator touches: the player reports it and the HUD shows its controls.
    engine::Node* TouchFood() {
        // The collider is handed straight to the player instead of waiting for physics to find a
        // contact. The layer and the trigger flag are set first, so they are in place when the
        // player looks at it. No frame runs here: callers may expect the food controls as soon as
        // this returns.
        engine::Node* carcass = world.engine.world.CreateNode("Carcass", world.Find("EnemyPoint"));
        carcass->SetLayer("Enemy");
        auto* box = carcass->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        Player().SetCurrentCollider(box);
        return carcass;
    }
};

TEST_F(Hud, StartsWithTheContextControlsHiddenAndAsksForItsScreen) {
    for (HudAction a : {HudAction::Pickup, HudAction::Drop, HudAction::Eat, HudAction::Drink})
        EXPECT_FALSE(Shown(a)) << static_cast<int>(a);
    for (HudAction a :
         {HudAction::Attack, HudAction::Jump, HudAction::Teleport, HudAction::Pause, HudAction::SideBar})
        EXPECT_TRUE(Shown(a)) << static_cast<int>(a);
    // Counted from the start of the log, so this also covers what was logged while HudWorld pushed
    // the panel: the request must go out once, not once per frame.
    EXPECT_EQ(Count("Cell: onReqOperate , parame: 2"), 1);
    // Every field of the template was found.
    for (bool found : {bool(hud->HP_Slider), bool(hud->Stamina_Slider), bool(hud->VP_Slider),
                       bool(hud->Thirsty_Slider), bool(hud->Empirical_Slider), bool(hud->LeveText),
                       bool(hud->EmpiricalText), bool(hud->JoyStickTouch), bool(hud->etcJoystick),
                       bool(hud->Unknow_BTN), bool(hud->RayCastBg), bool(hud->Exit_BTN), bool(hud->DY_BTN)})
        EXPECT_TRUE(found);
}

TEST_F(Hud, ReportsOfFoodAndWaterShowTheirControlsAndALostContactHidesThem) {
    // Messages sent this way act at once, so the visibility checks follow without a frame in
    // between. Taps differ: they go through the input system and run two frames.
    Send("PlayerMeetFood");
    EXPECT_TRUE(Shown(Pickup()));
    EXPECT_TRUE(Shown(EatSlider()));
    EXPECT_TRUE(Shown(EatButton()));
    EXPECT_FALSE(Shown(Drink()));
    Send("PlayerMeetWater");
    EXPECT_TRUE(Shown(Drink()));

    // After a pick-up the drop button stays through the loss of the contact.
    Tap(Pickup());
    EXPECT_TRUE(Shown(Discard()));
    EXPECT_FALSE(Shown(Pickup()));
    EXPECT_FALSE(Shown(EatSlider()));
    Send("PlayerLostTarger");
    EXPECT_TRUE(Shown(Discard()));
    EXPECT_FALSE(Shown(Drink()));
    Tap(Discard());
    EXPECT_FALSE(Shown(Discard()));
    // One report for the tap on pick-up and one for the tap on drop; the messages sent in between
    // add none.
    EXPECT_EQ(Count(TouchReport), 2);
}

TEST_F(Hud, BarAndTextMessagesTakeOnlyWellFormedBodies) {
    Send("SetSliderValue", MessageArray{"Eat", 0.5f});
    EXPECT_FLOAT_EQ(EatValue(), 0.5f);
    Send("SetSliderValue", MessageArray{"HP", 0.25f});
    EXPECT_FLOAT_EQ(hud->HP_Slider->Value(), 0.25f);
    Send("SetSliderValue", MessageArray{"Empirical", 0.75f});
    EXPECT_FLOAT_EQ(hud->Empirical_Slider->Value(), 0.75f);
    // Ignored: one element, wrong kinds, an unknown bar, no body.
    for (const Framework::MessageValue& body :
         {Framework::MessageValue(MessageArray{"Eat"}), Framework::MessageValue(MessageArray{"Eat", "0.9"}),
          Framework::MessageValue(MessageArray{1, 0.9f}), Framework::MessageValue(MessageArray{"Food", 0.9f}),
          Framework::MessageValue("Eat")}) {
        // The bar still holds 0.5 from the first message, so a body that slipped through with 0.9
        // would show here.
        Send("SetSliderValue", body);
        EXPECT_FLOAT_EQ(EatValue(), 0.5f) << body.ToString();
    }
    Send("SetSliderValue");

    Send("SetEmpiricalText", MessageArray{"3", "700/2100"});
    EXPECT_EQ(hud->LeveText->text, "3");
    EXPECT_EQ(hud->EmpiricalText->text, "700/2100");
    // The level would be the first element, yet it stays "3": a body that is too short must change
    // neither text, not just the one it lacks.
    Send("SetEmpiricalText", MessageArray{"4"});
    EXPECT_EQ(hud->LeveText->text, "3");

    // This message carries a bare bool, not an array like the two above.
    Send("SetRaycastBgState", true);
    EXPECT_TRUE(Shown(hud->RayCastBg.Get()));
    Send("SetRaycastBgState", false);
    EXPECT_FALSE(Shown(hud->RayCastBg.Get()));
}

TEST_F(Hud, ReleasingEatEarlyEatsNothingAndHoldingThroughAFullFillEatsOnce) {
    engine::Node* carcass = TouchFood();
    Data().Thirsty = 20.0f;
    ASSERT_TRUE(Shown(EatButton()));

    Press(EatButton());
    // Six frames of 0.1 s carry the bar past 0.4 but not to the 0.99 that completes a meal, so the
    // release below interrupts a fill in progress.
    Frames(6);
    EXPECT_GT(EatValue(), 0.4f);
    // Marks the log just before the release, so that state changes logged earlier do not count.
    const size_t before = LogSize();
    Release(EatButton());
    Frames(1);
    EXPECT_EQ(EatValue(), 0.0f);
    EXPECT_EQ(Count("1_____更改状态", before), 1);  // back to idle
    EXPECT_TRUE(Shown(EatButton()));
    Frames(3);
    EXPECT_EQ(EatValue(), 0.0f);  // the fill stopped with the release

    const float thirsty = Data().Thirsty;
    Press(EatButton());
    // The slider going away marks the end of the meal, with the finger still down; 30 frames is
    // only the cap.
    const int frames = world.FramesUntil([&] { return !Shown(EatSlider()); }, 30);
    EXPECT_EQ(frames, 10);  // 0.1 s frames: just over 0.99 on the tenth
    EXPECT_EQ(EatValue(), 0.0f);
    for (HudAction a : {HudAction::Pickup, HudAction::Drop, HudAction::Eat, HudAction::Drink})
        EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(hud->IsEating());
    // The finger stays down for twelve more frames, longer than the ten a full fill takes. If the
    // hold started over, a second meal would be finished by now and the sum below would be 200
    // instead of 100.
    Frames(12);
    Release(EatButton());
    Frames(1);
    // Looked up by path, because the carcass pointer must not be used once the eaten node is
    // destroyed.
    EXPECT_EQ(world.engine.world.Find("EnemyPoint/Carcass"), nullptr);
    (void)carcass;
    EXPECT_FLOAT_EQ(Data().Thirsty, thirsty + 100.0f);  // one whole meal
}

TEST_F(Hud, DrinkingWhileEatingStopsTheFillAndGrowsVitality) {
    TouchFood();
    Send("PlayerMeetWater");
    Data().VP = 40.0f;
    Press(EatButton());
    Frames(4);
    const float held = EatValue();
    EXPECT_GT(held, 0.3f);

    // A second finger on the drink button.
    Press(Drink(), 1);
    Frames(1);
    EXPECT_TRUE(hud->IsDrinking());
    EXPECT_FALSE(hud->IsEating());
    // Both values are read after drinking has begun, so the ten frames that follow are pure
    // drinking time: 10 x 0.1 s at 10 VP per second gives 10.
    const float fill = EatValue();
    const float vp = Data().VP;
    Frames(10);
    // Drinking freezes the fill where it was; it drops to zero only when the drink button is
    // released, although the first finger has never been lifted from the eat button.
    EXPECT_EQ(EatValue(), fill);
    EXPECT_NEAR(Data().VP - vp, 10.0f, 1e-3f);  // 10 VP per second of drinking
    Release(Drink(), 1);
    Frames(1);
    EXPECT_EQ(EatValue(), 0.0f);
    EXPECT_FALSE(hud->IsDrinking());
}

// A hold whose button goes under the finger (drink when a teleport leaves the water, eat when
// the food is lost or picked up) ends there, and the predator can walk and bite again.
TEST_F(Hud, AHoldEndsWhenItsButtonGoesUnderTheFinger) {
    struct Case {
        const char* name;
        HudAction hold;
        std::function<void()> meet;
        std::function<void()> hide;
    };
    // Finger 0 holds the button throughout, so the pick-up in the last case is tapped with finger
    // 1. The cases run one after another in the same world.
    const Case cases[] = {
        {"drink, water left", HudAction::Drink, [&] { Send("PlayerMeetWater"); },
         [&] { Send("PlayerLostTarger"); }},
        {"eat, food left", HudAction::Eat, [&] { TouchFood(); }, [&] { Send("PlayerLostTarger"); }},
        {"eat, food picked up", HudAction::Eat, [&] { TouchFood(); }, [&] { Tap(Pickup(), 1); }},
    };
    auto state = [&] { return Player().playFSMSystem->currentState->ID; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.meet();
        engine::Node* button = hud->ActionNode(c.hold);
        // Taken while the button is still shown, since the finger is lifted at this spot after the
        // button has gone.
        const glm::vec2 finger = uitest::CenterOf(button);
        Press(button);
        Frames(2);
        // Eating and drinking share this one player state; the HUD's own flags tell them apart.
        ASSERT_EQ(state(), PlayerStateConst::PlayerEatingState);
        ASSERT_TRUE(hud->IsEating() || hud->IsDrinking());

        c.hide();
        Frames(1);
        EXPECT_FALSE(hud->IsEating() || hud->IsDrinking());
        EXPECT_EQ(EatValue(), 0.0f);
        EXPECT_EQ(state(), PlayerStateConst::PlayerIdleState);
        // Finger 0 is still down here. The attack goes through only if the hidden button has
        // really let go of the player.
        Tap(&hud->Attack_BTN->GetNode(), 2);
        EXPECT_EQ(state(), PlayerStateConst::PlayerAttackState);

        world.input->InjectPointerUp(finger);
        Frames(1);
        // Puts the shared world back for the next case: the pick-up may have left food carried,
        // and the tap above left the player attacking.
        Player().PlayeuDiscard();
        Player().PlayerIdle();
        hud->ButtonStateInit();
    }
}

TEST_F(Hud, LiftingAHoldAfterThePredatorDiedLeavesItDead) {
    world.flow->SetGameState(GameState::Battle);
    Send("PlayerMeetWater");
    Press(Drink());
    Frames(1);
    ASSERT_TRUE(hud->IsDrinking());
    // The predator dies with the finger still on the button. Lifting a hold normally returns the
    // player to idle, which here would bring it back to life.
    Player().PlayerDeath();
    ASSERT_TRUE(Player().PlayerIsDeath());
    Release(Drink());
    Frames(1);
    EXPECT_FALSE(hud->IsDrinking());
    EXPECT_TRUE(Player().PlayerIsDeath());
}

TEST_F(Hud, TeleportWaitsForItsRefillAndAPressMeanwhileDoesNothing) {
    engine::Node* through = &hud->Through_BTN->GetNode();
    Tap(through);
    EXPECT_FALSE(hud->ThroughReady());
    // The tap itself runs two frames, so a little of the refill has already happened; at over 12 s
    // for the whole, two frames of 0.1 s come to less than 0.02.
    EXPECT_LT(ThroughFill(), 0.02f);
    const size_t after = LogSize();
    Tap(through);
    EXPECT_EQ(Count(TouchReport, after), 0);
    EXPECT_FALSE(hud->ThroughReady());

    const int frames = world.FramesUntil([&] { return hud->ThroughReady(); }, 200);
    // Counting starts after two taps of two frames each, so this is the time left rather than the
    // whole refill. The tolerance is three frames.
    EXPECT_NEAR(frames * gametest::Flow::Dt, 12.25, 0.3);
    EXPECT_EQ(ThroughFill(), 1.0f);
    Tap(through);
    EXPECT_EQ(Count(TouchReport, after), 1);
}

TEST_F(Hud, NothingAdvancesWhilePaused) {
    TouchFood();
    Send("PlayerMeetWater");
    // Starts the refill, then an eating hold, then a drinking hold, so that each has begun before
    // the pause. The pause button takes finger 2 because 0 and 1 are still holding.
    Tap(&hud->Through_BTN->GetNode());
    Press(EatButton());
    Frames(3);
    Press(Drink(), 1);
    Frames(1);
    Tap(&hud->Exit_BTN->GetNode(), 2);
    EXPECT_EQ(world.engine.time.TimeScale(), 0.0f);
    const float eat = EatValue(), vp = Data().VP, fill = ThroughFill();
    // Three seconds of frames at time scale 0. Unpaused, drinking alone would add 30 VP in that
    // time.
    Frames(30);
    EXPECT_EQ(EatValue(), eat);
    EXPECT_EQ(Data().VP, vp);
    EXPECT_EQ(ThroughFill(), fill);
}

TEST_F(Hud, TheSideBarStopsGameTimeAndOpensTheShellSideBar) {
    Tap(&hud->DY_BTN->GetNode());
    EXPECT_EQ(world.engine.time.TimeScale(), 0.0f);
    // The side bar belongs to UIManagerQ, not to the flow's UIManager that holds the HUD.
    BasePanel* sideBar = UIManagerQ::Instance().Live("SidebarPanel");
    ASSERT_NE(sideBar, nullptr);
    EXPECT_TRUE(sideBar->GetNode().ActiveInHierarchy());
}

TEST_F(Hud, TheStickReachesTheInputManagerWithATouchReportPerMove) {
    engine::Node* stick = &hud->etcJoystick->GetNode();
    const glm::vec2 centre = uitest::CenterOf(stick);
    world.input->InjectPointerDown(centre);
    Frames(1);
    // Screen y grows downwards, so -80 is a push up and must arrive as a positive vertical value.
    world.input->InjectPointerMove(centre + glm::vec2(0, -80));  // up on screen
    Frames(1);
    EXPECT_NEAR(world.inputs->verticalValue, 1.0f, 1e-3f);
    const size_t before = LogSize();
    // The finger rests off centre without a new move event, and still each of the three frames
    // sends one report.
    Frames(3);
    EXPECT_EQ(Count(TouchReport, before), 3);
    world.input->InjectPointerUp(centre + glm::vec2(0, -80));
    Frames(1);
    // Letting go must bring the axis back to exactly zero within one frame, or the predator would
    // keep walking.
    EXPECT_EQ(world.inputs->verticalValue, 0.0f);
}

}  // namespace
}  // namespace hudtest
