// The tap-to-fill pop-ups (lucky bag, apology bag) and the red-packet rain,
// shown as the native layer's operations show them, with their templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ShellTestSupport.h"
#include "channel/QOperateFunction.h"
#include "engine/core/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/ApologizeFDPanel.h"
#include "shell/FDPanel.h"
#include "shell/FDYPanel.h"
#include "shell/LuckyBag.h"
#include "shell/RainAnime.h"
#include "shell/RewardDisplays.h"
#include "shell/TipsPanel.h"

namespace {

using shelltest::ShellFixture;

// Shows the tap-to-fill bags and the red-packet rain as native operations do, then follows each
// from the first tap to the reward. While a pop-up is open game time stands at 0, and a tagged
// scene object exists beside the panel. Enough taps send a video request and hide the pop-up,
// which sets the time scale back to 1. The reward comes later, when the receiver gets the video's
// answer, so the tests wait for the panel to go before they answer. Tests lower btnMax to keep the
// number of taps small.
struct Popups : ShellFixture {
    QOperateFunction* operate = nullptr;
    void SetUp() override {
        ShellFixture::SetUp();
        operate = engine.world.CreateNode("QOperateFunction")->AddComponent<QOperateFunction>();
        operate->LBR = "Prefab/Operate/LBR";
        operate->RP = "Prefab/Operate/RP";
    }
    void TearDown() override {
        // The hooks set by a test can hold references to its local variables, so they are dropped
        // before the rest of the fixture is taken down.
        RewardDisplays::Reset();
        ShellFixture::TearDown();
    }
    template <class T>
    T* Live(const char* name) {
        // The cast is unchecked: the name must be that of a panel of type T. A panel that is not
        // live comes back as null.
        return static_cast<T*>(ui().Live(name));
    }
    // The lucky bag after its first frame, its meter needing `taps`.
    FDPanel* OpenBag(int taps) {
        operate->AcceptOperate("Random props");
        Frame();
        FDPanel* bag = Live<FDPanel>("FDPanel");
        // The number of taps is replaced after the first frame, once the panel has set itself up
        // and before any tap is counted.
        if (bag) bag->btnMax = taps;
        return bag;
    }
    bool Gone(const char* panel) {
        return FramesUntil([&] { return !ui().Live(panel); });
    }
    float Scale() const { return engine.time.TimeScale(); }
};

TEST_F(Popups, QuickTapsFillTheBagWhichClosesAtOnceAndTheWatchedVideoGrants) {
    FDPanel* bag = OpenBag(3);
    ASSERT_NE(bag, nullptr);
    EXPECT_NE(engine.world.FindWithTag("FD"), nullptr);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(bag->FdTypeObj[static_cast<size_t>(bag->fdIndex)]->ActiveSelf());
    int shownLooks = 0;
    // The look at fdIndex is active, and a count of 1 proves that the others are hidden.
    for (auto& look : bag->FdTypeObj)
        shownLooks += look->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownLooks, 1);

    bag->openBtn->Click();
    bag->openBtn->Click();
    EXPECT_FALSE(Sent("ADShowVideo", "Random props"));
    bag->openBtn->Click();
    EXPECT_TRUE(Sent("ADShowVideo", "Random props"));
    // On filling, the tap count goes back to 0 while the bar stays at full.
    EXPECT_EQ(bag->fdSlider->Value(), 1.0f);
    EXPECT_EQ(bag->btnNum, 0.0f);
    EXPECT_TRUE(Sent("onVibrateShort"));
    // Hidden before the answer: game time runs again and the scene object goes.
    EXPECT_EQ(Scale(), 1.0f);
    ASSERT_TRUE(Gone("FDPanel"));
    EXPECT_EQ(engine.world.FindWithTag("FD"), nullptr);

    int refreshes = 0;
    RewardDisplays::homeCoins = [&] { ++refreshes; };
    RewardDisplays::homeBrawns = [&] { ++refreshes; };
    // The draw is random and pays either coins or brawns, so only the sum of both can be relied on
    // to grow.
    const int wealth = BrawnManager::Instance().Coins() + BrawnManager::Instance().Brawns();
    receiver->callMsg("ok");
    EXPECT_TRUE(log.Has("获得道具"));
    EXPECT_GT(BrawnManager::Instance().Coins() + BrawnManager::Instance().Brawns(), wealth);
    auto* tips = Live<TipsPanel>("TipsPanel");
    ASSERT_NE(tips, nullptr);
    Frame();
    tips->getBtn->Click();
    // Collecting refreshes both home displays, whichever of the two the draw paid.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(Popups, SlowTappingNeverFillsTheBagTheMeterDrainsOnRealTime) {
    FDPanel* bag = OpenBag(3);
    ASSERT_NE(bag, nullptr);
    bag->openBtn->Click();
    bag->openBtn->Click();
    // Two of three taps fill two thirds of the bar. The clicks come without a frame between them,
    // so nothing has drained yet.
    EXPECT_NEAR(bag->fdSlider->Value(), 2.0f / 3.0f, 1e-4f);
    // Paused behind the pop-up, yet the meter drains, and stops at 0.
    ASSERT_TRUE(FramesUntil([&] { return bag->btnNum == 0.0f; }, 60 * 3));
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(bag->fdSlider->Value(), 0.0f);
    // More frames after the meter is empty show that it does not fall below 0.
    Frames(30);
    EXPECT_EQ(bag->btnNum, 0.0f);
    EXPECT_FALSE(Sent("ADShowVideo", "Random props"));
}

TEST_F(Popups, TheCloseButtonPopsInAfterItsDelayAndClosingRestoresTime) {
    FDPanel* bag = OpenBag(3);
    ASSERT_NE(bag, nullptr);
    engine::Node& close = bag->closeBtn->GetNode();
    EXPECT_TRUE(close.ActiveSelf());
    Frames(60 * 4);  // four seconds of frames: still waiting
    EXPECT_EQ(close.transform.LocalScale().x, 0.0f);
    // The button is active from the start but scaled to 0, so it cannot be seen. It must reach
    // full size within a further 180 frames, though game time is stopped.
    ASSERT_TRUE(FramesUntil([&] { return close.transform.LocalScale().x >= 1.0f; }, 60 * 3));
    bag->closeBtn->Click();
    EXPECT_EQ(Scale(), 1.0f);
    ASSERT_TRUE(Gone("FDPanel"));
    EXPECT_EQ(engine.world.FindWithTag("FD"), nullptr);
}

TEST_F(Popups, EveryLookOfTheBagRocksWithin20DegreesOfItsRest) {
    FDPanel* bag = OpenBag(3);
    ASSERT_NE(bag, nullptr);
    for (size_t i = 0; i < bag->FdTypeObj.size(); ++i) {
        engine::Node& look = *bag->FdTypeObj[i];
        SCOPED_TRACE(look.Name());
        ASSERT_GT(look.ChildCount(), 0u);
        engine::Node& picture = *look.Child(0);
        // A tween from the bag's own opening may still be turning this picture. It is stopped
        // before the rest angle is read, so that only the entrance started below moves it.
        engine::Tweens::Kill(picture);
        const float rest = picture.transform.LocalEulerAngles().z;
        bag->StartRoutine(luckybag::ItemEntrance(bag->FdTypeObj[i]));
        float lowest = 360.0f, highest = -360.0f;
        for (int frame = 0; frame < 90; ++frame) {
            Frame();
            // Angles wrap at 360, so a plain difference could mislead: from a rest of 350 to an
            // angle of 10 it is -340, which remainder turns into 20.
            const float off = std::remainder(picture.transform.LocalEulerAngles().z - rest, 360.0f);
            lowest = std::min(lowest, off);
            highest = std::max(highest, off);
        }
        // The rocking goes to one side only: from the rest angle up to 20 degrees and back, not
        // below the rest.
        EXPECT_NEAR(lowest, 0.0f, 0.01f);
        EXPECT_NEAR(highest, 20.0f, 0.01f);
        engine::Tweens::Kill(picture);
        picture.transform.SetLocalEulerAngles({0, 0, rest});
    }
}

TEST_F(Popups, TheRewardTableOfBothBags) {
    struct Case {
        int draw;
        const char* line;
        int bagCoins, bagBrawns, apologyBrawns;
    };
    // Draws come in pairs of rising size. In the lucky bag an even draw pays coins and an odd one
    // brawns, so 4 gives 300 coins and 5 gives 3 brawns. The apology bag pays brawns for both, 3
    // in either case.
    const Case cases[] = {
        {0, "奖励100金币", 100, 0, 1}, {1, "奖励1体力", 0, 1, 1},     {2, "奖励200金币", 200, 0, 2},
        {3, "奖励2体力", 0, 2, 2},     {4, "奖励300金币", 300, 0, 3}, {5, "奖励3体力", 0, 3, 3},
    };
    BrawnManager& w = BrawnManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // Starting each case at 10 brawns, the cap, shows that rewards are added in full above it.
        w.SetCoins(10);
        w.SetBrawns(10);
        // The lines of earlier cases are removed so that the expected one must come from this
        // draw.
        log.lines.clear();
        FDPanel::GetReward(c.draw);
        EXPECT_TRUE(log.Has(c.line));
        EXPECT_EQ(w.Coins(), 10 + c.bagCoins);
        EXPECT_EQ(w.Brawns(), 10 + c.bagBrawns);
        // Called on top of the first reward without a reset, so its brawns add to the bag's, and
        // the coins must stay as they were.
        ApologizeFDPanel::GetReward(c.draw);
        EXPECT_EQ(w.Coins(), 10 + c.bagCoins);
        EXPECT_EQ(w.Brawns(), 10 + c.bagBrawns + c.apologyBrawns);
        EXPECT_NE(Live<TipsPanel>("TipsPanel"), nullptr);
    }
    // Every draw is one of the first six.
    for (int i = 0; i < 200; ++i) {
        const int d = luckybag::Draw();
        ASSERT_GE(d, 0);
        ASSERT_LE(d, 5);
    }
}

TEST_F(Popups, TheApologyBagIsFullAtTwoThirdsOfItsTaps) {
    EXPECT_EQ(ApologizeFDPanel::Threshold(7), 4);
    // The third is rounded down before it is doubled: 8 / 3 gives 2, and twice that is 4. Doubling
    // first would give 16 / 3 = 5.
    EXPECT_EQ(ApologizeFDPanel::Threshold(8), 4);
    EXPECT_EQ(ApologizeFDPanel::Threshold(9), 6);

    engine::Node* scene =
        engine::Instantiate(*engine.resources.LoadTemplate("Prefab/Operate/ApologizeFD"), nullptr);
    ASSERT_NE(scene, nullptr);
    Frames(2);
    auto* bag = Live<ApologizeFDPanel>("ApologizeFDPanel");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(Scale(), 0.0f);
    bag->btnMax = 9;
    std::vector<float> bar;
    bag->fdSlider->onValueChanged.Subscribe([&](float v) { bar.push_back(v); }, bag);
    // With 9 as the maximum the threshold is 6, so five taps must not ask for the video and the
    // sixth must.
    for (int i = 0; i < 5; ++i)
        bag->openBtn->Click();
    EXPECT_FALSE(Sent("ADShowVideo", "Random props"));
    bag->openBtn->Click();
    EXPECT_TRUE(Sent("ADShowVideo", "Random props"));
    ASSERT_GE(bar.size(), 2u);
    // The last tap moves the bar twice: first to its true share of 6/9, then straight to full,
    // though three of the nine taps were not needed.
    EXPECT_NEAR(bar[bar.size() - 2], 6.0f / 9.0f, 1e-4f);
    EXPECT_EQ(bar.back(), 1.0f);
    ASSERT_TRUE(Gone("ApologizeFDPanel"));
    EXPECT_EQ(engine.world.FindWithTag("FD"), nullptr);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(Popups, AFailedVideoAfterAPopupGivesNothingAndShowsNothing) {
    FDPanel* bag = OpenBag(1);
    ASSERT_NE(bag, nullptr);
    BrawnManager::Instance().SetCoins(5);
    BrawnManager::Instance().SetBrawns(5);
    bag->openBtn->Click();
    ASSERT_TRUE(Gone("FDPanel"));
    // Taken after the bag is gone, so that calls made while closing are not held against the
    // failed video.
    const size_t sent = calls.size();
    receiver->callFail("closed");
    Frames(5);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 5);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 5);
    EXPECT_EQ(ui().Live("TipsPanel"), nullptr);
    EXPECT_EQ(calls.size(), sent);
}

TEST_F(Popups, EnoughTappedRainButtonsAskForTheVideoWhichGrantsOnlyTheNotice) {
    operate->AcceptOperate("Lucky bag rain");
    Frame();
    auto* rain = Live<FDYPanel>("FDYPanel");
    ASSERT_NE(rain, nullptr);
    EXPECT_NE(engine.world.FindWithTag("FDY"), nullptr);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(rain->OpenForm->ActiveSelf());
    EXPECT_FALSE(rain->FDYForm->ActiveSelf());
    // The target is lowered before the open button starts the rain.
    rain->btnMax = 3;
    rain->openBtn->Click();
    EXPECT_FALSE(rain->OpenForm->ActiveSelf());
    EXPECT_TRUE(rain->FDYForm->ActiveSelf());

    BrawnManager::Instance().SetCoins(7);
    BrawnManager::Instance().SetBrawns(7);
    RainAnime* drops = rain->rainAnime.Get();
    for (int tapped = 0; tapped < 3;) {
        // Drops appear over time, and the list can hold handles whose button is already gone, so
        // the wait is for one that still exists.
        ASSERT_TRUE(FramesUntil([&] {
            for (auto& b : drops->Buttons())
                if (b) return true;
            return false;
        }));
        for (auto& b : drops->Buttons()) {
            if (!b) continue;
            b->GetComponent<engine::ui::Button>()->Click();
            ++tapped;
            // Only one drop is tapped in each pass. The tap that reaches the target empties this
            // list, so walking on after a click would use a list that has changed.
            break;
        }
        Frame();
    }
    EXPECT_TRUE(log.Has("福袋雨:3"));
    EXPECT_TRUE(Sent("ADShowVideo", "Lucky bag rain"));
    EXPECT_TRUE(drops->Buttons().empty());
    ASSERT_TRUE(Gone("FDYPanel"));
    EXPECT_EQ(engine.world.FindWithTag("FDY"), nullptr);

    receiver->callMsg("ok");
    // Unlike the bags, the rain leaves coins and brawns at 7 and only brings up the notice.
    EXPECT_EQ(BrawnManager::Instance().Coins(), 7);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 7);
    EXPECT_NE(ui().Live("TipsPanel"), nullptr);
    EXPECT_EQ(Scale(), 1.0f);
}

// Counts requests instead of looking for one, since a repeated request would pass a check with
// Sent.
int VideosSent(const shelltest::Calls& calls, const std::string& tag) {
    int n = 0;
    for (const auto& c : calls)
        n += c.first == "ADShowVideo" && c.second == tag ? 1 : 0;
    return n;
}

TEST_F(Popups, TapsWhileABagDropsOutAskForNoSecondVideo) {
    FDPanel* bag = OpenBag(1);
    ASSERT_NE(bag, nullptr);
    bag->openBtn->Click();
    // The first tap already filled the bag. These further taps reach a panel on its way out, one
    // in the same frame and one a frame later, and neither may send another request.
    bag->openBtn->Click();
    Frame();
    bag->openBtn->Click();
    EXPECT_EQ(VideosSent(calls, "Random props"), 1);
}

TEST_F(Popups, NoRainButtonOutlivesTheRain) {
    for (bool byVideo : {true, false}) {
        SCOPED_TRACE(byVideo ? "ended by the video" : "closed");
        operate->AcceptOperate("Lucky bag rain");
        Frame();
        auto* rain = Live<FDYPanel>("FDYPanel");
        ASSERT_NE(rain, nullptr);
        rain->btnMax = 1;
        rain->openBtn->Click();
        RainAnime* drops = rain->rainAnime.Get();
        // The newest drop must still exist, as the video branch clicks it. With a target of 1 that
        // single tap ends the rain.
        ASSERT_TRUE(FramesUntil([&] { return !drops->Buttons().empty() && drops->Buttons().back(); }));
        if (byVideo) {
            drops->Buttons().back()->GetComponent<engine::ui::Button>()->Click();
        } else {
            rain->closeBtn->Click();
        }
        ASSERT_TRUE(Gone("FDYPanel"));
        EXPECT_TRUE(ui().Canvas()->GetComponentsInChildren<engine::ui::Button>().empty());
        // The calls are kept across both passes: the first sends one request and the closed rain
        // adds none, so the count is 1 each time.
        EXPECT_EQ(VideosSent(calls, "Lucky bag rain"), 1);
    }
}

TEST_F(Popups, OtherOperationsShowNothing) {
    // One letter short of the known "Random props": the name must match exactly, and an unknown
    // one is logged but opens no panel.
    operate->AcceptOperate("Random prop");
    Frame();
    EXPECT_TRUE(ui().panelDic.empty());
    EXPECT_TRUE(log.Has("接收到类型Random prop,请求显示"));
}

}  // namespace
