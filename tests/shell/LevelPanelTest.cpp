// The level select: locks by the unlocked count, page turns, and a level
// start that costs a brawn.
#include <gtest/gtest.h>

#include "HomeShellSupport.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "shell/LevelPanel.h"

namespace {

// Drives the level select from a seeded wallet and checks which levels can be started, how the
// pages turn and what a start costs. Open waits one frame so that the locks are set, and
// CloseAndWait lets the panel disappear before the next one is opened. A level start goes through
// the wallet first: it takes a brawn, records the level number and only then leaves a scene load
// pending for the next frame.
struct Levels : shelltest::HomeFixture {
    LevelPanel* Open() {
        LevelPanel* panel = ui().ShowPanel<LevelPanel>();
        Frame();
        return panel;
    }
    static bool Playable(const engine::Handle<engine::Node>& levelButton) {
        const bool interactable = levelButton->GetComponent<engine::ui::Button>()->interactable;
        const bool lockShown = levelButton->Child(1)->ActiveSelf();
        // The lock is the button's second child. It must show exactly when the button cannot be
        // clicked, so both are checked together before one is returned.
        EXPECT_NE(interactable, lockShown);
        return interactable;
    }
    void CloseAndWait() {
        ui().HidePanel<LevelPanel>();
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("LevelPanel"); }));
    }
};

TEST_F(Levels, TheUnlockedCountOpensTheFirstButtonsOnly) {
    // The counts cover none, some and more than exist: with 3, buttons 0 to 2 are playable, and
    // with 99 all ten are.
    for (int unlocked : {0, 3, 99}) {
        Seeded(5, unlocked);
        // The wallet is reset after the new seed and before the panel opens, so that each pass is
        // judged by the count just stored.
        BrawnManager::Instance().Reset();
        LevelPanel* panel = Open();
        ASSERT_EQ(panel->levelButtons.size(), 10u);
        for (size_t i = 0; i < panel->levelButtons.size(); ++i)
            EXPECT_EQ(Playable(panel->levelButtons[i]), static_cast<int>(i) < unlocked)
                << unlocked << " level " << i + 1;
        CloseAndWait();
    }
    EXPECT_EQ(BrawnManager::Instance().Levels(), 99);  // the count itself stays
    EXPECT_TRUE(Sent("ADShowNative", "105"));
    EXPECT_TRUE(Sent("ADShowNative", "106"));  // on closing
}

TEST_F(Levels, PagesWrapBothWays) {
    Seeded(5, 1);
    LevelPanel* panel = Open();
    ASSERT_EQ(panel->pages.size(), 3u);
    auto shownPages = [&] {
        std::vector<int> shown;
        for (size_t i = 0; i < panel->pages.size(); ++i)
            if (panel->pages[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    };
    EXPECT_EQ(shownPages(), std::vector<int>{0});
    // Drops the calls made on opening, so that only page turns are counted below.
    calls.clear();
    panel->prevBtn->Click();
    EXPECT_EQ(shownPages(), std::vector<int>{2});
    panel->nextBtn->Click();
    EXPECT_EQ(shownPages(), std::vector<int>{0});
    panel->PageNext();
    panel->PageNext();
    EXPECT_EQ(shownPages(), std::vector<int>{2});
    panel->PageNext();
    EXPECT_EQ(shownPages(), std::vector<int>{0});
    int turns = 0;
    for (const auto& c : calls)
        turns += c == std::make_pair(std::string("ADShowNative"), std::string("101"));
    // Two button clicks and three direct turns each ask for the native ad once, including the
    // turns that wrap.
    EXPECT_EQ(turns, 5);
}

TEST_F(Levels, ALevelStartSpendsABrawnAndWithNoneLeftNothingHappens) {
    Seeded(1, 10);
    LevelPanel* panel = Open();
    panel->levelButtons[2]->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    EXPECT_EQ(engine::Prefs().GetInt("TestBrawns"), 0);
    // Level numbers start at 1, so the button at index 2 records level 3. The refused tap on index
    // 1 must leave that 3 in place.
    EXPECT_EQ(BrawnManager::Instance().tempLevelId, 3);
    EXPECT_TRUE(engine.scenes.HasPendingLoad());

    // A second tap before the load: no brawn left, the brawn panel is asked for.
    panel->levelButtons[1]->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    EXPECT_EQ(BrawnManager::Instance().tempLevelId, 3);
    EXPECT_NE(UIManagerQ::Instance().Live("BrawnPanel"), nullptr);
    Frame();
    EXPECT_EQ(Scene(), "LoadScene");
    EXPECT_EQ(Loads(), 1);
}

TEST_F(Levels, ADebtOfBrawnsIsNotDeepened) {
    Seeded(-2, 10);
    LevelPanel* panel = Open();
    panel->GetClickLevelID(1);
    // The stored -2 reads as 0. Spending despite the debt would have left it at -3 or, after the
    // mending, at -1.
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);  // mended at its read, and nothing spent
    EXPECT_FALSE(engine.scenes.HasPendingLoad());
}

TEST_F(Levels, CloseHidesThePanel) {
    Seeded(5, 1);
    LevelPanel* panel = Open();
    panel->CloseBtn->Click();
    EXPECT_TRUE(FramesUntil([&] { return !ui().Live("LevelPanel"); }));
}

}  // namespace
