// The privacy scene: it always goes on to scene 1, the consent buttons, the
// policy panel with the native text, and pictures from Base64 data.
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "channel/Base64Tool.h"
#include "channel/QPPDetails.h"
#include "channel/QPrivacyPolicy.h"
#include "engine/image/Base64.h"
#include "engine/image/Image.h"
#include "engine/image/PngWriter.h"
#include "engine/image/Sprite.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

struct PrivacyScene : channeltest::Bridge {
    testsupport::ScopedTempDir dir{"privacy"};

    void SetUp() override {
        // The base comes first: it installs the host and creates the receiver. The systems and the
        // scene list must be in place before a test loads the scene.
        channeltest::Bridge::SetUp();
        engine.AddService(std::make_unique<engine::PreferenceStore>(dir.path));
        engine.AddSystem(std::make_unique<engine::ui::UISystem>(engine));
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        ASSERT_TRUE(engine.scenes.LoadSceneList());
    }
    // Frames until the scene is active; false when it did not come.
    bool Reaches(const std::string& scene) {
        // Looks before each frame, so a scene that is already there costs none. A pending load
        // counts as not arrived, since it would replace the active scene soon after.
        for (int i = 0; i < 10; ++i) {
            if (engine.scenes.ActiveScene() == scene && !engine.scenes.HasPendingLoad()) return true;
            Frame();
        }
        return false;
    }
    // Index 1 is the second entry of the list; at throws if the list is shorter.
    std::string SceneOne() const { return engine.scenes.SceneList().at(1); }
    // Looked up on each call, because a component found earlier does not outlive a load of another
    // scene.
    QPrivacyPolicy* Gate() { return engine.world.FindComponent<QPrivacyPolicy>(true); }
};

TEST_F(PrivacyScene, AlwaysEndsInSceneOneWhateverTheNativeLayerSays) {
    ASSERT_TRUE(engine.scenes.LoadSceneNow("QPrivacyPolicy"));
    ASSERT_NE(Gate(), nullptr);
    ASSERT_TRUE(Reaches(SceneOne()));
    EXPECT_TRUE(log.Has("加载场景111"));
    for (const auto& [op, text] : std::vector<std::pair<std::string, std::string>>{
             {"callSHowPP", "jump"}, {"callSHowPP", "show"}, {"OpenPrivacyPolicy", ""}}) {
        SCOPED_TRACE(op + " " + text);
        // Scene one is active already when a pass begins, so reaching it proves nothing alone; the
        // growing load count shows that the command caused a new load.
        const int loads = engine.scenes.LoadCount();
        ASSERT_TRUE(receiver->Invoke(op, text));
        Frame();
        EXPECT_GT(engine.scenes.LoadCount(), loads);
        EXPECT_TRUE(Reaches(SceneOne()));
    }
}

TEST_F(PrivacyScene, AgreeingStoresTheConsentAndGoesOnEachTime) {
    ASSERT_TRUE(engine.scenes.LoadSceneNow("QPrivacyPolicy"));
    QPrivacyPolicy* gate = Gate();
    gate->agreeBtn->Click();
    Frame();
    EXPECT_EQ(engine::Prefs().GetString("Agree to the privacy policy"), "Agreed");
    EXPECT_EQ(engine.scenes.ActiveScene(), SceneOne());

    ASSERT_TRUE(engine.scenes.LoadSceneNow("QPrivacyPolicy"));
    // Counted after the direct load, so the one load expected below is the one that onEnter
    // starts.
    const int loads = engine.scenes.LoadCount();
    Gate()->onEnter();
    Frame();
    EXPECT_EQ(engine.scenes.LoadCount(), loads + 1);
    EXPECT_EQ(engine.scenes.ActiveScene(), SceneOne());
    // Saved, so a kill now keeps it.
    EXPECT_EQ(engine::PreferenceStore(dir.path).GetString("Agree to the privacy policy"), "Agreed");
}

TEST_F(PrivacyScene, TheExitAndPolicyButtonsAskTheNativeLayer) {
    ASSERT_TRUE(engine.scenes.LoadSceneNow("QPrivacyPolicy"));
    calls.clear();
    Gate()->exitBtn->Click();
    // Opened by hand, since this test does not wait for the native text that normally opens it.
    Gate()->details->View->SetActive(true);
    Gate()->details->nativeBtn->Click();
    EXPECT_EQ(calls,
              (std::vector<std::pair<std::string, std::string>>{{"ADShowQuit", ""}, {"YinSiZhengCe", ""}}));
}

TEST_F(PrivacyScene, ThePolicyPanelShowsTheNativeTextAndKeepsItForMinusOne) {
    ASSERT_TRUE(engine.scenes.LoadSceneNow("QPrivacyPolicy"));
    QPPDetails* details = Gate()->details.Get();
    ASSERT_FALSE(details->View->ActiveSelf());
    Gate()->policyBtn->Click();
    EXPECT_EQ(calls.back(), (std::pair<std::string, std::string>{"YinSiZhengCeVal", ""}));
    EXPECT_FALSE(details->View->ActiveSelf());  // waits for the text
    receiver->callYSVal("第一条 Article 1");
    EXPECT_TRUE(details->View->ActiveSelf());
    EXPECT_EQ(details->contetText->text, "第一条 Article 1");
    EXPECT_FLOAT_EQ(details->scrollView->VerticalNormalizedPosition(), 1.0f);

    details->closeBtn->Click();
    EXPECT_FALSE(details->View->ActiveSelf());
    details->show();
    // The answer -1 still opens the panel but leaves the text from the first answer in it.
    receiver->callYSVal("-1");
    EXPECT_TRUE(details->View->ActiveSelf());
    EXPECT_EQ(details->contetText->text, "第一条 Article 1");
}

TEST(Base64Tool, APictureAtItsOwnSizeOrNothingWithTheLogLine) {
    testsupport::LogCapture log;
    // Small and not square, so a swapped width and height would show. The 100 by 100 passed below
    // does not scale it: the sprite stays 3 by 2.
    engine::Image image(3, 2);
    auto png = engine::EncodePng(image);
    ASSERT_TRUE(png);
    auto sprite = Base64Tool::Base64ToSprite(engine::Base64Encode(*png), 100, 100);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->w, 3);
    EXPECT_EQ(sprite->h, 2);
    EXPECT_EQ(sprite->pivot, engine::Sprite::Centre);
    EXPECT_FALSE(log.Has("转换失败!"));
    // Each input must give a null sprite; the log check after the loop needs the line from at
    // least one of them.
    for (const char* bad : {"", "not base64!", "aGVsbG8="}) {
        EXPECT_EQ(Base64Tool::Base64ToSprite(bad, 10, 10), nullptr) << bad;
    }
    EXPECT_TRUE(log.Has("转换失败!"));
}

}  // namespace
