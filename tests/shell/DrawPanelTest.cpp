// The ring draw: the weighted pick, chances after a video, and the highlight
// run that ends on the drawn box and hands out its prize.
#include <gtest/gtest.h>

#include <numeric>

#include "LotteryTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DrawPanel.h"
#include "shell/goLuckyDraw.h"

namespace {

// Checks the ring draw from the bare weighted pick up to the prize that is paid. In the panel
// tests the draw button spends a stored chance and starts the goLuckyDraw runner, frames move the
// highlight, and the box it stops on decides what the wallet or the store receives. Chances live
// in the preference store under one key, so tests seed that key before opening the panel and read
// it back afterwards. Video requests stay open until Watch or Refuse answers them.
TEST(RingPick, EachBoxTakesItsShareOfOneToAHundred) {
    const std::vector<int> weights = goLuckyDraw::ParseWeights(goLuckyDraw::Weights);
    ASSERT_EQ(weights, (std::vector<int>{30, 30, 26, 10, 1, 1, 1, 1}));
    struct Case {
        int r, box;
    };
    // The running sums of the weights are 30, 60, 86, 96, 97, 98, 99 and 100, and a roll takes the
    // first box whose sum is greater than it. So 29 gives box 0 and 30 gives box 1. A roll of 100
    // exceeds no sum and falls back to box 0, which thus gets 1 to 29 plus 100, its full 30 rolls.
    for (const Case& c :
         {Case{1, 0}, Case{29, 0}, Case{30, 1}, Case{59, 1}, Case{60, 2}, Case{85, 2}, Case{86, 3},
          Case{95, 3}, Case{96, 4}, Case{97, 5}, Case{98, 6}, Case{99, 7}, Case{100, 0}})
        EXPECT_EQ(goLuckyDraw::PickWeighted(weights, c.r), c.box) << c.r;
}

struct Ring : lotterytest::LotteryFixture {
    goLuckyDraw* Runner(DrawPanel* p) { return p->goLuckyDraw.Get(); }
    bool Shown(engine::Handle<engine::ui::Button>& b) { return b->GetNode().ActiveSelf(); }
    // The box the highlight stands on (its step position), or -1.
    int HighlightBox(DrawPanel* p) {
        goLuckyDraw* r = Runner(p);
        const glm::vec3 at = r->transparentBox->GetNode().transform.LocalPosition();
        for (size_t i = 0; i < r->boxList.size(); ++i) {
            const glm::vec3 b = r->boxList[i]->transform.LocalPosition();
            // The highlight sits 8 units below its box at depth 0: a box at (100, 50) matches a
            // highlight at (100, 42, 0). The comparison is exact, so a highlight anywhere else
            // yields -1.
            if (at == glm::vec3(b.x, b.y - 8.0f, 0.0f)) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(Ring, WithoutChancesTheDrawButtonIsOffAndAVideoGivesFive) {
    DrawPanel* p = Open<DrawPanel>();
    EXPECT_FALSE(p->drawBtn->Enabled());
    EXPECT_TRUE(Shown(p->getCountBtn));
    EXPECT_EQ(p->numTxt->text, "X0");

    p->getCountBtn->Click();
    EXPECT_TRUE(Sent("TestADShowVideo", "GetDrawCount"));
    // A refused video must leave the count at 0, so the later total of 5 comes from the second
    // request alone.
    Refuse();
    EXPECT_TRUE(Alerted("Failed to get draw count!"));
    EXPECT_EQ(p->GetDrawCount(), 0);

    // A draw that finds no chance offers the video too.
    Runner(p)->StartLuckyDraw();
    Watch();
    EXPECT_TRUE(Alerted("Successfully obtained 5 chances of winning the lottery!"));
    EXPECT_EQ(store().GetInt("KelvaneLotteryDrawCount"), 5);
    EXPECT_TRUE(p->drawBtn->Enabled());
    EXPECT_FALSE(Shown(p->getCountBtn));
    EXPECT_EQ(p->numTxt->text, "X5");
    // The new chances don't start a run by themselves; that takes another click.
    EXPECT_FALSE(Runner(p)->Running());
}

TEST_F(Ring, TheLastChanceRunsToTheDrawnBoxAndPaysItAtTheEnd) {
    struct Prize {
        int coins, brawns;
        const char* item;
    };
    // Indexed by box. The test doesn't know in advance which box will be drawn, so it looks up the
    // expected prize once the highlight has stopped.
    const Prize prizes[8] = {{0, 10, nullptr},       {600, 0, nullptr},      {0, 20, nullptr},
                             {1000, 0, nullptr},     {0, 0, "ItemTrailer3"}, {0, 0, "ItemTruck3"},
                             {0, 0, "ItemTrailer4"}, {0, 0, "ItemTrailer5"}};
    store().SetInt("KelvaneLotteryDrawCount", 1);
    DrawPanel* p = Open<DrawPanel>();
    ASSERT_TRUE(p->drawBtn->Enabled());
    p->drawBtn->Click();
    EXPECT_TRUE(Runner(p)->Running());
    // The chance is spent at the click, not at the payout. The default of -1 tells a stored 0 from
    // a missing key.
    EXPECT_EQ(store().GetInt("KelvaneLotteryDrawCount", -1), 0);
    EXPECT_TRUE(Shown(p->getCountBtn));
    EXPECT_EQ(p->numTxt->text, "X0");
    EXPECT_TRUE(Runner(p)->transparentBox->GetNode().ActiveSelf());
    // Nothing is paid while the highlight runs.
    Frames(10);
    EXPECT_EQ(BrawnManager::Instance().Coins() + BrawnManager::Instance().Brawns(), 0);

    ASSERT_TRUE(FramesUntil([&] { return !Runner(p)->Running(); }, 2000));
    const int box = HighlightBox(p);
    ASSERT_GE(box, 0);
    // The logged draw must name the box under the highlight, tying the picture on screen to the
    // prize paid.
    EXPECT_TRUE(log.Has("抽奖:" + std::to_string(box)));
    EXPECT_EQ(BrawnManager::Instance().Coins(), prizes[box].coins);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), prizes[box].brawns);
    if (prizes[box].item) {
        EXPECT_EQ(store().GetInt(prizes[box].item, -1), 1);
    }
    // Whichever kind of prize came out, a reward notice has to appear for it.
    EXPECT_TRUE(Collect());
}

TEST_F(Ring, ADrawWhileTheHighlightRunsDoesNothing) {
    store().SetInt("KelvaneLotteryDrawCount", 3);
    DrawPanel* p = Open<DrawPanel>();
    p->drawBtn->Click();
    Frames(5);
    p->drawBtn->Click();
    // Three chances less one draw leave 2, so the click during the run spent nothing.
    EXPECT_EQ(store().GetInt("KelvaneLotteryDrawCount"), 2);
    EXPECT_EQ(p->numTxt->text, "X2");
    ASSERT_TRUE(FramesUntil([&] { return !Runner(p)->Running(); }, 2000));
    ASSERT_TRUE(Collect());
    // The next draw starts where this one stopped.
    p->drawBtn->Click();
    EXPECT_TRUE(Runner(p)->Running());
    EXPECT_EQ(store().GetInt("KelvaneLotteryDrawCount"), 1);
}

TEST_F(Ring, ClosingThePanelDuringTheRunStillPaysTheDraw) {
    store().SetInt("KelvaneLotteryDrawCount", 1);
    DrawPanel* p = Open<DrawPanel>();
    p->drawBtn->Click();
    ASSERT_TRUE(Runner(p)->Running());
    Close<DrawPanel>();
    // Coins, brawns and item keys go into one sum because the drawn box is unknown. Even an item
    // adds 1, so a paid draw is always above zero.
    int paid = BrawnManager::Instance().Coins() + BrawnManager::Instance().Brawns();
    for (const char* item : {"ItemTrailer3", "ItemTruck3", "ItemTrailer4", "ItemTrailer5"})
        paid += store().GetInt(item, 0);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(store().GetInt("KelvaneLotteryDrawCount", -1), 0);
}

TEST_F(Ring, ChancesFromAVideoAnsweredAfterThePanelClosedAreKept) {
    DrawPanel* p = Open<DrawPanel>();
    p->getCountBtn->Click();
    Close<DrawPanel>();
    // The answer arrives after the panel is gone, so the chances have to reach the store without
    // it.
    Watch();
    EXPECT_EQ(store().GetInt("KelvaneLotteryDrawCount"), 5);
}

TEST_F(Ring, ItemPrizesStoreTheirKeyAndShowTheirPicture) {
    DrawPanel* p = Open<DrawPanel>();
    auto picture = std::make_shared<engine::Sprite>();
    picture->w = picture->h = 64;
    // The item pictures begin at box 4, so box 5 uses index 5 - 4 = 1. The other slots stay null,
    // and a wrong index would show no picture.
    p->itemSprite = {nullptr, picture, nullptr, nullptr};
    // Called directly to choose the box, with no roll and no highlight run.
    p->GetRewardDraw(5);
    EXPECT_EQ(store().GetInt("ItemTruck3", -1), 1);
    EXPECT_FALSE(store().HasKey("ItemTrailer3"));
    ASSERT_TRUE(FramesUntil([&] { return Notice() != nullptr; }));
    EXPECT_EQ(Notice()->image->sprite, picture);
    EXPECT_EQ(Notice()->countText->text, "Bone collar");
}

}  // namespace
