// The reward offers of the shell: coins, brawns, one more level and the gift
// pack, each after a rewarded video, with their templates from the assets.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/BrawnPanel.h"
#include "shell/GetCoinsPanel.h"
#include "shell/PackPanel.h"
#include "shell/RewardDisplays.h"
#include "shell/TipsPanel.h"
#include "shell/UnlockPanel.h"

namespace {

using shelltest::ShellFixture;

// Records which displays a reward refreshes. Each hook appends its own name, so the list shows the
// order of the refreshes as well as which ones ran.
struct Offers : ShellFixture {
    std::vector<std::string> refreshed;
    void SetUp() override {
        ShellFixture::SetUp();
        RewardDisplays::homeCoins = [this] { refreshed.push_back("homeCoins"); };
        RewardDisplays::homeBrawns = [this] { refreshed.push_back("homeBrawns"); };
        RewardDisplays::shopCoins = [this] { refreshed.push_back("shopCoins"); };
        RewardDisplays::levelLocks = [this] { refreshed.push_back("levelLocks"); };
    }
    void TearDown() override {
        // The hooks capture this fixture, which is destroyed after each test, so they are reset
        // before it goes.
        RewardDisplays::Reset();
        ShellFixture::TearDown();
    }
    // A panel may take some frames to leave after it is hidden, so this waits for it, up to the
    // 600 frames FramesUntil allows.
    bool Gone(const char* panel) {
        return FramesUntil([&] { return !ui().Live(panel); });
    }
};

// One rewarded offer as a table row. A test calls before to set a known balance, opens the panel,
// answers the video and reads value again; expected is the balance after the reward, such as 8
// brawns plus 10 making 18.
struct Offer {
    const char* panel;
    std::function<engine::ui::Button*(UIManagerQ&)> open;  // shows the panel, returns its video button
    const char* tag;
    std::function<void()> before;
    std::function<int()> value;
    int expected;
    std::vector<std::string> refreshed;
    const char* success;
    const char* failure;
};

// The lambdas hold a reference to the BrawnManager singleton, not to a local, so they stay valid
// after this returns. The order of the rows matters: the failure test pairs them by index with its
// list of Chinese alerts.
std::vector<Offer> AllOffers() {
    BrawnManager& w = BrawnManager::Instance();
    return {
        {"GetCoinsPanel",
         [](UIManagerQ& ui) { return ui.ShowPanel<GetCoinsPanel>()->freeBtn.Get(); },
         "Coins",
         [&w] { w.SetCoins(0); },
         [&w] { return w.Coins(); },
         2000,
         {"homeCoins", "shopCoins"},
         "Congratulations on successfully get 2000 coins!",
         "Failed to collect coins!"},
        // Rewards go past the refill cap of 10.
        {"BrawnPanel",
         [](UIManagerQ& ui) { return ui.ShowPanel<BrawnPanel>()->freeBtn.Get(); },
         "Brawns",
         [&w] { w.SetBrawns(8); },
         [&w] { return w.Brawns(); },
         18,
         {"homeBrawns"},
         "Congratulations on successfully get 10 brawns!",
         "Failed to collect brawns!"},
        {"UnlockPanel",
         [](UIManagerQ& ui) { return ui.ShowPanel<UnlockPanel>()->unLockBtn.Get(); },
         "unLock",
         [&w] { w.SetLevels(3); },
         [&w] { return w.Levels(); },
         4,
         {"levelLocks"},
         "Congratulations on successfully unlocking the next level!",
         "Unlock level failed!"},
    };
}

TEST_F(Offers, AWatchedVideoGrantsRefreshesAlertsAndCloses) {
    for (const Offer& o : AllOffers()) {
        SCOPED_TRACE(o.panel);
        // The sent calls pile up over the whole loop, which does no harm because each offer has
        // its own tag and alert. The refresh list is compared whole, so it must start empty for
        // every row.
        refreshed.clear();
        o.before();
        engine::ui::Button* video = o.open(ui());
        Frame();
        video->Click();
        EXPECT_TRUE(Sent("TestADShowVideo", o.tag));
        // No frame runs between the answer and the checks below, so the grant, the refreshes and
        // the alert must all happen inside this call.
        receiver->callMsg("ok");
        EXPECT_EQ(o.value(), o.expected);
        EXPECT_EQ(refreshed, o.refreshed);
        EXPECT_TRUE(Sent("ADShowAlert", o.success));
        EXPECT_TRUE(Gone(o.panel));
    }
}

TEST_F(Offers, AFailedVideoAlertsAndGrantsNothingThePanelStays) {
    // Set before any panel opens, so the failure alerts are expected in Chinese rather than in the
    // English that SetUp selects.
    LanguageManager::mLanguage = Language::Chinese;
    const std::vector<const char*> chinese = {"领取金币失败!", "领取体力失败!", "解锁关卡失败!"};
    const std::vector<Offer> offers = AllOffers();
    for (size_t i = 0; i < offers.size(); ++i) {
        const Offer& o = offers[i];
        SCOPED_TRACE(o.panel);
        o.before();
        const int before = o.value();
        engine::ui::Button* video = o.open(ui());
        Frame();
        video->Click();
        receiver->callFail("closed");
        EXPECT_EQ(o.value(), before);
        EXPECT_TRUE(Sent("ADShowAlert", chinese[i]));
        // One second of frames gives a panel that was wrongly told to close the time to leave.
        Frames(60);
        EXPECT_TRUE(ui().Live(o.panel));
    }
    // The list is not cleared in the loop, so this covers all the offers at once.
    EXPECT_TRUE(refreshed.empty());
}

struct Pack : Offers {
    PackPanel* Open() {
        PackPanel* p = ui().ShowPanel<PackPanel>();
        Frame();
        return p;
    }
    // Reads the button node's own flag, whatever the state of its parents.
    bool GetShown(PackPanel* p) { return p->getPackBtn->GetNode().ActiveSelf(); }
};

TEST_F(Pack, TheGiftPackIsReceivedOnceAndItsKeysAreStored) {
    PackPanel* p = Open();
    ASSERT_TRUE(GetShown(p));
    p->getPackBtn->Click();
    EXPECT_TRUE(log.Has("获得礼包"));
    EXPECT_TRUE(Sent("TestADShowVideo", "GetPackItem"));
    receiver->callMsg("ok");
    EXPECT_FALSE(GetShown(p));
    auto* tips = static_cast<TipsPanel*>(ui().Live("TipsPanel"));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->countText->text, "Summer gift pack");

    // Saved at once: a second store on the same folder reads the keys.
    engine::PreferenceStore reread(dir.path);
    // The default of -1 tells a key that was never written from one stored with another value.
    for (const char* key : {"ItemTruck1", "ItemTrailer7", "KelvanePackGetState"}) {
        EXPECT_EQ(reread.GetInt(key, -1), 1) << key;
    }

    // The pack is opened again only after the old panel has gone, so the hidden button must come
    // from the stored state.
    ui().HidePanel<PackPanel>();
    ASSERT_TRUE(Gone("PackPanel"));
    EXPECT_FALSE(GetShown(Open()));
}

TEST_F(Pack, AFailedVideoKeepsThePackAndClosingDuringTheVideoDoesNotLoseIt) {
    PackPanel* p = Open();
    p->getPackBtn->Click();
    receiver->callFail("closed");
    EXPECT_TRUE(Sent("ADShowAlert", "Failed to obtain Package!"));
    EXPECT_FALSE(engine::Prefs().HasKey("KelvanePackGetState"));
    EXPECT_TRUE(GetShown(p));

    // The failed video left the button in place, so the pack can be asked for again. This time the
    // panel is gone before the answer comes, and the grant must not depend on it.
    p->getPackBtn->Click();
    ui().HidePanel<PackPanel>();
    ASSERT_TRUE(Gone("PackPanel"));
    receiver->callMsg("ok");
    EXPECT_EQ(engine::Prefs().GetInt("KelvanePackGetState"), 1);
    EXPECT_NE(ui().Live("TipsPanel"), nullptr);
}

}  // namespace
