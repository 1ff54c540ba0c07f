// The win, lost and pause panels: unlocking, the next level, the brawn of a
// new start, the pause's time scale, with their templates from the assets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShellTestSupport.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shell/LostPanel.h"
#include "shell/PausePanel.h"
#include "shell/WinPanel.h"

namespace {

using shelltest::ShellFixture;

// Drives the result panels through their real buttons and reads the outcome from the wallet, the
// stored preferences, the time scale and the log.
struct ResultPanels : ShellFixture {
    // Opening a panel or pressing its buttons changes this same instance, so tests that check
    // levels or brawns set them first.
    BrawnManager& wallet = BrawnManager::Instance();

    void SetUp() override {
        ShellFixture::SetUp();
        ui();  // the shell canvas and its sound player
    }
    // The panel after its first frame (buttons wired).
    template <class T>
    T* Open() {
        T* p = ui().ShowPanel<T>();
        EXPECT_NE(p, nullptr);
        // Init waits for the panel's first frame, so a click before it would find no handler.
        Frame();
        return p;
    }
    // What the next run would read.
    int Stored(const std::string& key) const { return engine::PreferenceStore(dir.path).GetInt(key); }
    float TimeScale() const { return engine.time.TimeScale(); }
    // A scene load was asked for (the fixture has no scene list, so it is only logged).
    bool Requested(const std::string& scene) const { return log.Contains("Scene \"" + scene + "\""); }
    bool AskedForBrawns() const { return ui().Live("BrawnPanel") != nullptr; }
    // Const because AskedForBrawns is const and calls it.
    UIManagerQ& ui() const { return UIManagerQ::Instance(); }
};

TEST_F(ResultPanels, WinningTheHighestUnlockedLevelUnlocksTheNextOnly) {
    struct Case {
        int level, unlocked, after;
    };
    // Winning level 3 with 3 unlocked gives 4; replaying level 2 leaves 3 alone; a count of 0
    // rises to 1 on winning level 1.
    for (const Case& c : {Case{3, 3, 4}, Case{2, 3, 3}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.level);
        wallet.SetLevels(c.unlocked);
        wallet.tempLevelId = c.level;
        Open<WinPanel>();
        EXPECT_EQ(wallet.Levels(), c.after);
        EXPECT_EQ(Stored("TestLevels"), c.after);
        ui().HidePanel<WinPanel>();
        // A show during the drop-out hands back the same instance with its Init already run, so
        // the next case must wait for a fresh one.
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("WinPanel"); }));
    }
    EXPECT_TRUE(Sent("TestADShowNative", "103"));
}

TEST_F(ResultPanels, NextStartsTheLevelAfterTheOneWonAndWrapsOnlyAfterTheLast) {
    struct Case {
        int level, unlocked, next;
    };
    // With 9 of 9, opening the panel first unlocks 10, so next goes to 10 instead of wrapping.
    // Only level 10 leads back to 1, and a count above ten, as in 7 of 12, still gives 8.
    for (const Case& c : {Case{4, 5, 5}, Case{9, 9, 10}, Case{4, 10, 5}, Case{10, 10, 1}, Case{7, 12, 8}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.unlocked);
        // Requested searches the whole log, so a load logged by the previous case would satisfy
        // it.
        log.lines.clear();
        wallet.SetBrawns(3);
        wallet.SetLevels(c.unlocked);
        wallet.tempLevelId = c.level;
        WinPanel* win = Open<WinPanel>();
        win->nextBtn->Click();
        EXPECT_EQ(wallet.tempLevelId, c.next);
        EXPECT_EQ(wallet.Brawns(), 2);
        EXPECT_EQ(Stored("TestBrawns"), 2);
        Frame();
        EXPECT_TRUE(Requested("LoadScene"));
        ui().HidePanel<WinPanel>();
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("WinPanel"); }));
    }
}

TEST_F(ResultPanels, ANewStartCostsOneBrawnAndWithoutBrawnsNothingHappens) {
    // Pairs a press with the panel that must stay open when it is refused; WinPanel is listed
    // twice because restart and next are separate buttons.
    struct Panel {
        const char* name;
        std::function<void(ResultPanels&)> press;
    };
    const Panel panels[] = {
        {"WinPanel", [](ResultPanels& t) { t.Open<WinPanel>()->restartBtn->Click(); }},
        {"WinPanel", [](ResultPanels& t) { t.Open<WinPanel>()->nextBtn->Click(); }},
        {"LostPanel", [](ResultPanels& t) { t.Open<LostPanel>()->restartBtn->Click(); }},
        {"PausePanel", [](ResultPanels& t) { t.Open<PausePanel>()->restartBtn->Click(); }},
    };
    for (const Panel& p : panels) {
        for (int brawns : {0, 1}) {
            SCOPED_TRACE(std::string(p.name) + " with " + std::to_string(brawns));
            log.lines.clear();
            wallet.SetBrawns(brawns);
            wallet.SetLevels(10);
            wallet.tempLevelId = 4;
            // Starting from a stopped clock shows that the press itself sets time running, even
            // when no brawn is left to pay.
            engine.time.SetTimeScale(0.0f);
            p.press(*this);
            EXPECT_EQ(TimeScale(), 1.0f);
            // Both cases end at 0: one brawn is spent, and none stays none rather than going
            // negative.
            EXPECT_EQ(wallet.Brawns(), 0);
            if (brawns == 0) {
                EXPECT_TRUE(AskedForBrawns());
                EXPECT_FALSE(engine.scenes.HasPendingLoad());
                // Next must not move on to level 5 when the start was not paid for.
                EXPECT_EQ(wallet.tempLevelId, 4);
                Frame();
                EXPECT_NE(ui().Live(p.name), nullptr);  // still open underneath
            } else {
                EXPECT_FALSE(AskedForBrawns());
                Frame();
                EXPECT_TRUE(Requested("LoadScene"));
                EXPECT_TRUE(Sent("ADShowNative", "108"));
            }
            ui().HidePanel<WinPanel>();
            ui().HidePanel<LostPanel>();
            ui().HidePanel<PausePanel>();
            ui().HidePanel("BrawnPanel");
            // The drop-out ends on game time, so this wait relies on the press having put the time
            // scale back to 1.
            ASSERT_TRUE(FramesUntil([&] { return ui().panelDic.empty(); }));
        }
    }
}

TEST_F(ResultPanels, PauseStopsTheGameWhileItsOwnAnimationPlaysAndResumeRestartsIt) {
    PausePanel* pause = Open<PausePanel>();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Sent("TestADInterstitial"));
    engine::Node& frame = pause->formTransForm->GetNode();
    // Reaching full scale while the time scale is 0 proves that the pop-in does not run on game
    // time.
    ASSERT_TRUE(FramesUntil([&] { return frame.transform.LocalScale() == glm::vec3(1.0f); }));
    engine::Node& resume = pause->resumeBtn->GetNode();
    ASSERT_TRUE(FramesUntil([&] { return resume.transform.LocalScale() == glm::vec3(1.0f); }));
    EXPECT_EQ(TimeScale(), 0.0f);

    pause->resumeBtn->Click();
    EXPECT_EQ(TimeScale(), 1.0f);
    // The panel can only go once game time runs again, so this also depends on Resume.
    EXPECT_TRUE(FramesUntil([&] { return !ui().Live("PausePanel"); }));
}

TEST_F(ResultPanels, HomeIsFreeFromEveryPanel) {
    const std::function<void(ResultPanels&)> presses[] = {
        [](ResultPanels& t) { t.Open<WinPanel>()->homeBtn->Click(); },
        [](ResultPanels& t) { t.Open<LostPanel>()->homeBtn->Click(); },
        [](ResultPanels& t) { t.Open<PausePanel>()->homeBtn->Click(); },
    };
    for (const auto& press : presses) {
        log.lines.clear();
        // With one brawn in hand, a wrongly charged trip home would show as 0.
        wallet.SetBrawns(1);
        press(*this);
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_EQ(wallet.Brawns(), 1);
        EXPECT_NE(engine.world.Find("SoundTempObj"), nullptr);  // the click
        Frame();
        EXPECT_TRUE(Requested("LoadHomeScene"));
        ui().HidePanel<WinPanel>();
        ui().HidePanel<LostPanel>();
        ui().HidePanel<PausePanel>();
        ASSERT_TRUE(FramesUntil([&] { return ui().panelDic.empty(); }));
    }
}

}  // namespace
