// The nine-box draw: free boxes per opening, the video button, fixed prizes
// kept open for good, and a video with no closed box left.
#include <gtest/gtest.h>

#include "LotteryTestSupport.h"
#include "shell/GirdImg.h"
#include "shell/GirdItem.h"
#include "shell/GirdPanel.h"

namespace {

// Plays the nine-box draw through its buttons and direct calls, then compares three things: the
// covers on the panel, the "GirdBox0" to "GirdBox8" flags in the preferences, and the wallet. A
// flag of 1 means that the box is open. StoreOpen sets flags before the panel is opened, since the
// panel takes its state from the store. Watch and Refuse play the native side's answer to a video
// request, and Collect must take the reward notice before the home refresh counters move.
struct Gird : lotterytest::LotteryFixture {
    bool Shown(engine::Handle<engine::ui::Button>& b) { return b->GetNode().ActiveSelf(); }
    int OpenStored() {
        int n = 0;
        for (int i = 0; i < 9; ++i)
            n += store().GetInt("GirdBox" + std::to_string(i)) == 1 ? 1 : 0;
        return n;
    }
    void StoreOpen(int boxes) {
        for (int i = 0; i < boxes; ++i)
            store().SetInt("GirdBox" + std::to_string(i), 1);
    }
    // The cover of each stored open box is hidden, and only those.
    void ExpectCoversMatchTheStore(GirdPanel* p) {
        for (int i = 0; i < 9; ++i) {
            const bool open = store().GetInt("GirdBox" + std::to_string(i)) == 1;
            EXPECT_EQ(p->Items[i]->box->ActiveSelf(), !open) << i;
        }
    }
};

TEST_F(Gird, AFreshInstallGivesTwoFreeBoxesThenTheVideoButton) {
    GirdPanel* p = Open<GirdPanel>();
    EXPECT_TRUE(Shown(p->freeBtn));
    EXPECT_FALSE(Shown(p->openBtn));
    p->freeBtn->Click();
    // The first prize's notice is collected before the second free draw; the free button is still
    // there afterwards because only one box is open.
    ASSERT_TRUE(Collect());
    EXPECT_TRUE(Shown(p->freeBtn));
    p->freeBtn->Click();
    EXPECT_FALSE(Shown(p->freeBtn));
    EXPECT_TRUE(Shown(p->openBtn));
    EXPECT_EQ(OpenStored(), 2);
    EXPECT_EQ(p->ClosedBoxes().size(), 7u);
    ExpectCoversMatchTheStore(p);

    // Asking for the video opens nothing by itself. A refusal leaves the count at 2, and only the
    // watched answer to a second request raises it to 3.
    p->openBtn->Click();
    EXPECT_TRUE(Sent("TestADShowVideo", "GirdDraw"));
    Refuse();
    EXPECT_TRUE(Alerted("Failed to draw lottery!"));
    EXPECT_EQ(OpenStored(), 2);
    p->openBtn->Click();
    Watch();
    EXPECT_EQ(OpenStored(), 3);
    ExpectCoversMatchTheStore(p);
}

TEST_F(Gird, TheFreeButtonDependsOnTheBoxesOpenWhenThePanelOpens) {
    struct Case {
        int open;
        bool free;
    };
    // The choice of button is made from the boxes open at the start. With 1 open the free button
    // shows, and two more draws bring the store to 1 + 2 = 3 before the video button replaces it.
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.open);
        store().DeleteAll();
        StoreOpen(c.open);
        GirdPanel* p = Open<GirdPanel>();
        ExpectCoversMatchTheStore(p);
        EXPECT_EQ(Shown(p->freeBtn), c.free);
        EXPECT_EQ(Shown(p->openBtn), !c.free);
        if (c.free) {
            p->DrawBox();
            p->DrawBox();
            EXPECT_EQ(OpenStored(), c.open + 2);
            EXPECT_TRUE(Shown(p->openBtn));
        }
        Close<GirdPanel>();
    }
}

TEST_F(Gird, BoxPrizesAreFixedAndBrawnsPassTheCap) {
    BrawnManager::Instance().SetBrawns(10);
    GirdPanel* p = Open<GirdPanel>();
    // The box number alone fixes the prize: box 8 pays 2000 coins, box 7 pays 4 brawns, so a full
    // wallet of 10 goes to 14.
    p->OnDraw(8);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 2000);
    EXPECT_TRUE(log.Has("奖励2000金币"));
    ASSERT_TRUE(Collect());
    p->OnDraw(7);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 14);
    EXPECT_EQ(store().GetInt("GirdBox7"), 1);
    EXPECT_EQ(p->ClosedBoxes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Zeroed here so that the counts of 1 below belong to the second notice alone.
    homeCoins = homeBrawns = 0;
    ASSERT_TRUE(Collect());
    EXPECT_EQ(homeCoins, 1);
    EXPECT_EQ(homeBrawns, 1);
}

TEST_F(Gird, WithEveryBoxOpenNeitherDrawOpensAnything) {
    StoreOpen(9);
    GirdPanel* p = Open<GirdPanel>();
    ASSERT_TRUE(Shown(p->openBtn));
    p->openBtn->Click();
    Watch();
    EXPECT_TRUE(Alerted("Congratulations on receiving all the Nine Palaces rewards!"));
    // Without this, the alert from the video draw would satisfy the check on DrawBox.
    calls.clear();
    p->DrawBox();
    EXPECT_TRUE(Alerted("Congratulations on receiving all the Nine Palaces rewards!"));
    EXPECT_EQ(BrawnManager::Instance().Coins(), 0);
    EXPECT_EQ(ui().Live("TipsPanel"), nullptr);
}

TEST_F(Gird, AVideoWatchedAfterThePanelClosedStillOpensAClosedBox) {
    // One closed box leaves the random draw a single outcome, so the 2000 coins of box 8 can be
    // expected exactly.
    StoreOpen(8);  // only box 8 is closed
    GirdPanel* p = Open<GirdPanel>();
    p->openBtn->Click();
    Close<GirdPanel>();
    Watch();
    EXPECT_EQ(OpenStored(), 9);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 2000);
    ASSERT_TRUE(Collect());

    // With nothing left closed the video is told so, as with the panel open.
    p = Open<GirdPanel>();
    p->openBtn->Click();
    Close<GirdPanel>();
    Watch();
    EXPECT_TRUE(Alerted("Congratulations on receiving all the Nine Palaces rewards!"));
    EXPECT_EQ(BrawnManager::Instance().Coins(), 2000);
}

TEST_F(Gird, TheKindOfABoxPicksItsPicture) {
    GirdPanel* p = Open<GirdPanel>();
    auto coin = std::make_shared<engine::Sprite>();
    auto brawn = std::make_shared<engine::Sprite>();
    p->sprites = {coin, brawn};
    // Odd boxes hold brawns and even ones coins, so box 7 gets the second sprite and box 8 the
    // first.
    for (int id = 0; id < 9; ++id)
        EXPECT_EQ(p->GetImg(GirdPanel::GetDrawType(id)), id % 2 == 1 ? brawn : coin) << id;
}

}  // namespace
