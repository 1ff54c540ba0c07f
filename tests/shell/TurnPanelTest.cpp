// The lucky wheel: the price, the spin to its segment and its reward, and the
// five spins after a video, each waiting for the notice.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "LotteryTestSupport.h"
#include "engine/ui/Text.h"
#include "shell/TurnPanel.h"

namespace {

// Spins the lucky wheel by coin, by video or directly, and checks the resting angle, the reward,
// the buttons and the home refresh. A spin runs over frames, then puts its reward in the wallet
// and opens a notice; only collecting that notice frees the buttons or lets the next spin of a
// video start. Each granted spin logs one line with its segment, which the video tests count to
// prove that five were paid even when the panel closed early.
struct Wheel : lotterytest::LotteryFixture {
    float Angle(TurnPanel* p) {
        // fmod keeps the sign of its input, so a wheel at -45 degrees stays at -45 here and
        // becomes 315 below.
        float a = std::fmod(p->turnTable->transform.LocalEulerAngles().z, 360.0f);
        return a < 0 ? a + 360.0f : a;
    }
    bool ButtonsOn(TurnPanel* p) {
        // True only if all three are on, so a false result means that at least one is locked.
        return p->adDrawBtn->interactable && p->coinDrawBtn->interactable && p->closeBtn->interactable;
    }
};

TEST_F(Wheel, ASpinCostsTheWholePriceOrOpensTheCoinPanel) {
    struct Case {
        int coins;
        bool spins;
    };
    for (const Case& c : {Case{499, false}, Case{500, true}}) {
        SCOPED_TRACE(c.coins);
        BrawnManager::Instance().SetCoins(c.coins);
        coinsPanelShown = 0;
        TurnPanel* p = Open<TurnPanel>();
        EXPECT_EQ(p->price->text, "X500");
        p->coinDrawBtn->Click();
        EXPECT_EQ(coinsPanelShown, c.spins ? 0 : 1);
        EXPECT_EQ(p->Spinning(), c.spins);
        // Read while the wheel still turns: the price is taken at the start and no reward has been
        // added yet. One coin short, nothing is taken.
        EXPECT_EQ(BrawnManager::Instance().Coins(), c.spins ? 0 : 499);
        if (c.spins) {
            EXPECT_FALSE(ButtonsOn(p));
            ASSERT_TRUE(Collect());
        }
        Close<TurnPanel>();
    }
}

TEST_F(Wheel, ASpinRestsOnItsSegmentAndGrantsItAfterTheNotice) {
    struct Case {
        int segment;
        float angle;
        int coins, brawns;
    };
    // Segments lie 45 degrees apart, starting from 0 at segment 1: segment 3 rests at 2 * 45 = 90
    // and segment 8 at 7 * 45 = 315.
    for (const Case& c : {Case{3, 90.0f, 200, 0}, Case{8, 315.0f, 0, 4}, Case{1, 0.0f, 100, 0}}) {
        SCOPED_TRACE(c.segment);
        store().DeleteAll();
        BrawnManager::Instance().Reset();
        TurnPanel* p = Open<TurnPanel>();
        p->turnTable->transform.SetLocalEulerAngles(glm::vec3(0, 0, 30.0f));  // from anywhere
        p->Spin(4, c.segment);
        ASSERT_TRUE(FramesUntil([&] { return !p->Spinning(); }));
        // remainder gives the shortest way round, so an angle of 359.995 is 0.005 from segment 1
        // and not almost a full turn.
        EXPECT_NEAR(std::remainder(Angle(p) - c.angle, 360.0f), 0.0f, 0.01f);
        EXPECT_TRUE(log.Has("奖牌ID:" + std::to_string(c.segment)));
        EXPECT_EQ(BrawnManager::Instance().Coins(), c.coins);
        EXPECT_EQ(BrawnManager::Instance().Brawns(), c.brawns);
        EXPECT_FALSE(ButtonsOn(p));  // until the notice is collected
        // The wallet is already paid at this point; zeroing the counters shows that the home
        // display refreshes only on collecting, and once.
        homeBrawns = homeCoins = 0;
        ASSERT_TRUE(Collect());
        EXPECT_TRUE(ButtonsOn(p));
        EXPECT_EQ(homeBrawns, 1);
        EXPECT_EQ(homeCoins, 1);
        Close<TurnPanel>();
    }
}

TEST_F(Wheel, TheDrawnSegmentIsOneToSevenNeverEight) {
    TurnPanel* p = Open<TurnPanel>();
    std::set<int> drawn;
    // With even draws, 400 tries all but rule out missing one of the seven. Segment 8 can still be
    // reached through Spin, as the test above does.
    for (int i = 0; i < 400; ++i) {
        p->PlayDraw();  // each spin replaces the last one
        drawn.insert(p->DrawnSegment());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Wheel, AVideoGivesFiveSpinsEachWaitingForTheNotice) {
    TurnPanel* p = Open<TurnPanel>();
    p->adDrawBtn->Click();
    EXPECT_TRUE(Sent("TestADShowVideo", "Draws"));
    Watch();
    for (int spin = 1; spin <= 5; ++spin) {
        SCOPED_TRACE(spin);
        ASSERT_TRUE(p->Spinning());
        EXPECT_FALSE(ButtonsOn(p));
        ASSERT_TRUE(FramesUntil([&] { return !p->Spinning(); }));
        // The next spin waits for the notice however long it stays open.
        Frames(30);
        EXPECT_FALSE(p->Spinning());
        ASSERT_TRUE(Collect());
        Frame();
    }
    EXPECT_FALSE(p->Spinning());
    EXPECT_TRUE(log.Has("结束抽奖"));
    EXPECT_TRUE(ButtonsOn(p));
    int spins = 0;
    for (const auto& line : log.Texts(engine::LogLevel::Info))
        spins += line.starts_with("奖牌ID:") ? 1 : 0;
    EXPECT_EQ(spins, 5);
}

TEST_F(Wheel, AVideoWatchedAfterThePanelClosedStillPaysFiveSpins) {
    TurnPanel* p = Open<TurnPanel>();
    p->adDrawBtn->Click();
    Close<TurnPanel>();
    Watch();
    int spins = 0;
    for (const auto& line : log.Texts(engine::LogLevel::Info))
        spins += line.starts_with("奖牌ID:") ? 1 : 0;
    EXPECT_EQ(spins, 5);
    // Each spin pays at least one coin or brawn, so five spins leave at least 5 in total.
    EXPECT_GE(BrawnManager::Instance().Coins() + BrawnManager::Instance().Brawns(), 5);
    homeBrawns = homeCoins = 0;
    // The notice comes up although the panel is gone, and one collection covers all five spins.
    ASSERT_TRUE(Collect());
    EXPECT_EQ(homeBrawns, 1);
    EXPECT_EQ(homeCoins, 1);
}

// Closed partway through a video's run, between two spins or during one (the road's scenes
// clear the canvas whatever runs): the spins not yet granted are paid at once.
TEST_F(Wheel, AVideoRunCutShortByAClosePaysTheSpinsLeft) {
    for (const bool midSpin : {false, true}) {
        SCOPED_TRACE(midSpin ? "during a spin" : "between spins");
        // Without this, the second round would also count the five lines of the first.
        log.lines.clear();
        TurnPanel* p = Open<TurnPanel>();
        p->adDrawBtn->Click();
        Watch();
        ASSERT_TRUE(FramesUntil([&] { return !p->Spinning(); }));
        ASSERT_TRUE(Collect());  // the first spin's notice
        if (midSpin) {
            // The second spin has begun but not been granted, so four are still owed, just as
            // between spins.
            ASSERT_TRUE(FramesUntil([&] { return p->Spinning(); }));
        }
        Close<TurnPanel>();
        // Time for a leftover spin to log a sixth line, had the close not ended the run.
        Frames(600);
        int spins = 0;
        for (const auto& line : log.Texts(engine::LogLevel::Info))
            spins += line.starts_with("奖牌ID:") ? 1 : 0;
        EXPECT_EQ(spins, 5);
        // Not asserted; it only clears a notice that may be open before the next round.
        Collect();
    }
}

TEST_F(Wheel, ARefusedVideoSpinsNothing) {
    TurnPanel* p = Open<TurnPanel>();
    p->adDrawBtn->Click();
    Refuse();
    EXPECT_TRUE(Alerted("Lottery failed!"));
    EXPECT_FALSE(p->Spinning());
    // A refusal opens no notice to wait for, so the buttons must be usable straight away.
    EXPECT_TRUE(ButtonsOn(p));
}

}  // namespace
