// The home hub: first-run seeding, the wallet display and the refill timer,
// the channel switches, and where each button leads.
#include <gtest/gtest.h>

#include "HomeShellSupport.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LevelPanel.h"
#include "shell/MainPanel.h"
#include "shell/SettingPanel.h"

namespace {

using Clock = BrawnManager::Clock;

// Runs the home hub against a wallet whose clock the tests control, and checks what the hub shows,
// stores and opens. Open shows the panel and lets one frame pass, after which its texts reflect
// the wallet. Tests that need a known wallet call Seeded first, which also sets the first-start
// flag so that the hub does not seed its own values. Time moves only when a test changes the value
// its clock returns, and the next frame brings the display up to date.
struct Home : shelltest::HomeFixture {
    // After its first frame, when Init has run.
    MainPanel* Open() {
        MainPanel* home = ui().ShowPanel<MainPanel>();
        Frame();
        return home;
    }
    static std::string TextOf(const engine::Handle<engine::ui::Text>& t) { return t->text; }
    static bool Shown(const engine::Handle<engine::ui::Text>& t) { return t->GetNode().ActiveSelf(); }
};

TEST_F(Home, TheFirstStartSeedsTenBrawnsAndLevelOneOnlyOnce) {
    // The stamp keeps whole seconds.
    const Clock::time_point now = std::chrono::floor<std::chrono::seconds>(Clock::now());
    // The clock stands still, so the stored stamp can be compared for equality with the same
    // instant.
    BrawnManager::Instance().SetClockForTests([now] { return now; });
    MainPanel* home = Open();
    EXPECT_EQ(engine::Prefs().GetInt("TestBrawns"), 10);
    EXPECT_EQ(engine::Prefs().GetInt("TestLevels"), 1);
    EXPECT_EQ(engine::Prefs().GetInt("FirstTestValue"), 1);
    EXPECT_EQ(BrawnManager::ParseStamp(engine::Prefs().GetString("TestBrawnsTime")), now);
    EXPECT_EQ(TextOf(home->brawns), "10/10");
    EXPECT_FALSE(Shown(home->brawnsTime));
    EXPECT_EQ(TextOf(home->coins), "0");
    EXPECT_TRUE(Sent("ADShowNative", "106"));

    // A later visit keeps what was spent.
    ui().HidePanel<MainPanel>();
    // Hiding takes some frames to finish. Waiting until the panel is gone makes the next Open a
    // real second visit rather than a return of the same panel.
    ASSERT_TRUE(FramesUntil([&] { return !ui().Live("MainPanel"); }));
    // Any count under the cap of 10 brings the timer back, and 4 also differs from the seeded 10,
    // so a repeated seeding would show.
    BrawnManager::Instance().SetBrawns(4);
    home = Open();
    EXPECT_EQ(TextOf(home->brawns), "4/10");
    EXPECT_TRUE(Shown(home->brawnsTime));
}

TEST_F(Home, BelowTheCapTheTimerCountsUpAndAFullStepRefills) {
    Seeded(9, 1);
    const Clock::time_point stamp = std::chrono::floor<std::chrono::seconds>(Clock::now());
    Clock::time_point now = stamp + std::chrono::seconds(5);
    BrawnManager& wallet = BrawnManager::Instance();
    wallet.SetBrawnsTime(BrawnManager::FormatStamp(stamp));
    // Captured by reference, so each later assignment to now moves the wallet's clock without
    // setting it again.
    wallet.SetClockForTests([&now] { return now; });
    MainPanel* home = Open();
    EXPECT_EQ(TextOf(home->brawns), "9/10");
    EXPECT_TRUE(Shown(home->brawnsTime));
    // Minutes and seconds are written without padding: 5 seconds read "0:5", not "0:05".
    EXPECT_EQ(TextOf(home->brawnsTime), "0:5");
    EXPECT_DOUBLE_EQ(home->timeSpan.count(), 5.0);

    // 247 seconds are still short of the 300 that one brawn takes, so only the timer text changes.
    now = stamp + std::chrono::seconds(4 * 60 + 7);
    Frame();
    EXPECT_EQ(TextOf(home->brawnsTime), "4:7");

    // One second past a full step: the count goes from 9 to 10, and at the cap the timer is
    // hidden.
    now = stamp + std::chrono::seconds(301);
    Frame();
    EXPECT_EQ(wallet.Brawns(), 10);
    EXPECT_EQ(TextOf(home->brawns), "10/10");
    EXPECT_FALSE(Shown(home->brawnsTime));
}

TEST_F(Home, TheRefillWaitsWhileTheHubIsHidden) {
    Seeded(5, 1);
    const Clock::time_point stamp = Clock::now();
    BrawnManager& wallet = BrawnManager::Instance();
    wallet.SetBrawnsTime(BrawnManager::FormatStamp(stamp));
    Clock::time_point now = stamp;
    wallet.SetClockForTests([&now] { return now; });
    MainPanel* home = Open();
    home->GetNode().SetActive(false);
    // While the node is inactive no refill is made, although 700 seconds have passed. The first
    // active frame catches up: 700 / 300 gives two whole steps, so 5 becomes 7.
    now = stamp + std::chrono::seconds(700);
    Frames(3);
    EXPECT_EQ(wallet.Brawns(), 5);
    home->GetNode().SetActive(true);
    Frame();
    EXPECT_EQ(wallet.Brawns(), 7);  // both whole steps at once
    EXPECT_EQ(TextOf(home->brawns), "7/10");
}

TEST_F(Home, TheChannelRecordSwitchesTheExtraButtonsAndOnlyExistingEntrances) {
    Seeded(10, 1);
    MainPanel* home = Open();
    ASSERT_FALSE(home->sceneEntrance.empty());
    // One entry more than there are entrances; the first and the last are off.
    std::string flags;
    // The loop runs one past the last entrance. With three entrances it would build
    // "false_true_true_false", whose fourth flag has no entrance to act on.
    for (size_t i = 0; i <= home->sceneEntrance.size(); ++i)
        flags += std::string(i ? "_" : "") + (i == 0 || i == home->sceneEntrance.size() ? "false" : "true");
    AnswerAllChannel(R"({"moreGames": true, "ysclBtn": false, "entrance": ")" + flags + R"("})");
    // The two extra buttons follow their own fields of the record: moreGames shows one, and a
    // false ysclBtn hides the other.
    EXPECT_TRUE(home->moveBtn->GetNode().ActiveSelf());
    EXPECT_FALSE(home->privacyBtn->GetNode().ActiveSelf());
    EXPECT_FALSE(home->sceneEntrance[0]->ActiveSelf());
    for (size_t i = 1; i < home->sceneEntrance.size(); ++i)
        EXPECT_TRUE(home->sceneEntrance[i]->ActiveSelf()) << i;
}

TEST_F(Home, LevelsOpensTheSelectAndContinueLoadsTheLevelWithoutABrawn) {
    // With no brawn in the wallet, a continue that charged for the level could not pass unnoticed.
    Seeded(0, 1);
    MainPanel* home = Open();
    home->playOneBtn->Click();
    LevelPanel* levels = static_cast<LevelPanel*>(ui().Live("LevelPanel"));
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->GetNode().ActiveSelf());
    // The level select is only a panel, so no scene load may be waiting until the continue button
    // is clicked.
    EXPECT_FALSE(engine.scenes.HasPendingLoad());

    home->playTwoBtn->Click();
    Frame();
    EXPECT_EQ(Scene(), "LoadScene");
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
}

TEST_F(Home, EveryRewardShopAndLotteryButtonOpensItsPanel) {
    Seeded(10, 1);
    MainPanel* home = Open();
    struct Case {
        engine::Handle<engine::ui::Button>* button;
        const char* panel;
    };
    for (const Case& c : {Case{&home->drawBtn, "DrawPanel"}, Case{&home->packBtn, "PackPanel"},
                          Case{&home->turnBtn, "TurnPanel"}, Case{&home->coinsBtn, "GetCoinsPanel"},
                          Case{&home->brawnBtn, "BrawnPanel"}, Case{&home->signBtn, "SignPanel"},
                          Case{&home->shopBtn, "GunShopPanel"}, Case{&home->girdBtn, "GirdPanel"}}) {
        (*c.button)->Click();
        EXPECT_NE(ui().Live(c.panel), nullptr) << c.panel;
    }
    home->settingBtn->Click();
    EXPECT_NE(ui().Live("SettingPanel"), nullptr);
    home->privacyBtn->Click();
    EXPECT_TRUE(Sent("YinSiZhengCe"));
    // After all these clicks no scene has been loaded; every one of them stays within the hub's
    // scene.
    EXPECT_EQ(Loads(), 0);
}

TEST_F(Home, ShowingMakesTheBackgroundClearAndHidingStillDestroysThePanel) {
    Seeded(10, 1);
    MainPanel* home = Open();
    EXPECT_EQ(home->bgImg->color, glm::vec4(0.0f));
    // The handle turns empty once the panel is destroyed, which a raw pointer could not tell. The
    // pointer is used once more below, while the panel is inactive but not yet destroyed.
    engine::Handle<MainPanel> handle(home);
    ui().HidePanel<MainPanel>();
    EXPECT_FALSE(home->GetNode().ActiveSelf());  // at once, not after a drop-out
    ASSERT_TRUE(FramesUntil([&] { return !handle; }));
    EXPECT_EQ(ui().Live("MainPanel"), nullptr);
}

}  // namespace
