// The small shell panels: settings, reward notice, message, exit, logout,
// side bar and the game overlay, with their templates from the assets.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/MainFacade.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player_data/PlayerDataManager.h"
#include "shell/ExitPanel.h"
#include "shell/GamePanel.h"
#include "shell/LogoutPanel.h"
#include "shell/MsgPanel.h"
#include "shell/PausePanel.h"
#include "shell/SettingPanel.h"
#include "shell/SidebarPanel.h"
#include "shell/TipsPanel.h"

namespace {

using shelltest::ShellFixture;

// Opens the small shell panels, clicks their buttons and checks what shows, what is stored and
// what was asked of the native layer, which Sent looks up. Tests play the channel's part with
// AnswerAllChannel, whose record decides what the settings and exit panels show. A hidden panel
// stays alive for some frames, so a test that opens it again first waits until Live returns null.
// Sound values, language and time scale are shared state outside the panels, and the tests set
// them before the step that depends on them.
template <class C>
bool Shown(const engine::Handle<C>& c) {
    return c->GetNode().ActiveSelf();
}
void Click(engine::Handle<engine::ui::Button>& b) {
    b->Click();
}

struct Settings : ShellFixture {
    // The panel after its first frame, with its channel listener waiting.
    SettingPanel* Open() {
        SettingPanel* s = ui().ShowPanel<SettingPanel>();
        Frame();
        return s;
    }
};

TEST_F(Settings, TheSwitchesShowTheStoredValuesOnlyZeroCountsAsOff) {
    struct Case {
        float music, sound;
        // The open button switches the sound on, so it is the one that shows while the sound is
        // off; the close button is its opposite.
        bool musicOffShown, soundOffShown;
    };
    // 0.5 stands for a volume that is neither off nor full, and it must show as on.
    for (const Case& c : {Case{0.0f, 0.5f, true, false}, Case{0.5f, 0.0f, false, true}}) {
        ui();  // the canvas's sound player writes 1.0 to both when it is made
        BrawnManager::Instance().SetMusicValue(c.music);
        BrawnManager::Instance().SetSoundValue(c.sound);
        SettingPanel* s = Open();
        SCOPED_TRACE(c.music);
        EXPECT_EQ(Shown(s->musicOpenBtn), c.musicOffShown);
        EXPECT_EQ(Shown(s->musicCloseBtn), !c.musicOffShown);
        EXPECT_EQ(Shown(s->soundOpenBtn), c.soundOffShown);
        EXPECT_EQ(Shown(s->soundCloseBtn), !c.soundOffShown);
        ui().HidePanel<SettingPanel>();
        // Waits until the closed panel is gone, so that the next case gets a new one that reads
        // the new values.
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("SettingPanel"); }));
    }
    EXPECT_TRUE(Sent("TestADShowNative", "101"));
    EXPECT_TRUE(Sent("ADShowNative", "106"));  // on closing
}

TEST_F(Settings, SwitchingOffComesBeforeTheClickSoTheClickIsSilent) {
    SettingPanel* s = Open();
    ASSERT_TRUE(Shown(s->musicCloseBtn));
    Click(s->musicCloseBtn);
    EXPECT_EQ(BrawnManager::Instance().MusicValue(), 0.0f);
    EXPECT_TRUE(Shown(s->musicOpenBtn));
    EXPECT_FALSE(Shown(s->musicCloseBtn));
    // The click sound plays from a node of this name. It is made even when muted, so the test can
    // read the volume it was given: 0, because the switch had already written it.
    engine::Node* click = engine.world.Find("SoundTempObj");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->GetComponent<engine::AudioSource>()->Volume(), 0.0f);
    // The music switch mutes everything, so the effect pair shows "off" too.
    EXPECT_TRUE(Shown(s->soundOpenBtn));

    // The two switches are not alike: this one changes the effects alone, so the music stays at 0,
    // while the music switch writes both values.
    Click(s->soundOpenBtn);
    EXPECT_EQ(BrawnManager::Instance().SoundValue(), 1.0f);
    EXPECT_EQ(BrawnManager::Instance().MusicValue(), 0.0f);
    EXPECT_TRUE(Shown(s->soundCloseBtn));
    Click(s->soundCloseBtn);
    EXPECT_EQ(BrawnManager::Instance().SoundValue(), 0.0f);
    // The effects were set to 0 just above, so the 1.0 read below shows that the music switch
    // brings them back as well.
    Click(s->musicOpenBtn);
    EXPECT_EQ(BrawnManager::Instance().MusicValue(), 1.0f);
    EXPECT_EQ(BrawnManager::Instance().SoundValue(), 1.0f);
    EXPECT_TRUE(Shown(s->musicCloseBtn));
    EXPECT_TRUE(Shown(s->soundCloseBtn));
}

TEST_F(Settings, TheChannelRecordPicksTheButtonsAndTheMailLine) {
    struct Case {
        const char* channel;
        Language language;
        bool mail, logout, soundButtons;
        const char* line;
    };
    // The record has no field for the sound buttons, yet they are expected to be gone for oppo_rpk
    // and kept for vivo.
    for (const Case& c :
         {Case{"oppo_rpk", Language::English, true, false, false, "Email:help@sabrewild.test"},
          Case{"vivo", Language::Chinese, false, true, true, "客服邮箱:help@sabrewild.test"}}) {
        SCOPED_TRACE(c.channel);
        LanguageManager::mLanguage = c.language;
        SettingPanel* s = Open();
        AnswerAllChannel(std::string(R"({"channelName": ")") + c.channel +
                         R"(", "mail": "help@sabrewild.test", )" + R"("showMail": )" +
                         (c.mail ? "true" : "false") + R"(, "showLogout": )" + (c.logout ? "true" : "false") +
                         "}");
        EXPECT_EQ(Shown(s->email), c.mail);
        // The line is filled in even when it is hidden, as in the vivo case.
        EXPECT_EQ(s->email->text, c.line);
        EXPECT_EQ(Shown(s->logoutBtn), c.logout);
        // Either button of a pair will do here, since the stored volume decides which one shows.
        EXPECT_EQ(Shown(s->musicOpenBtn) || Shown(s->musicCloseBtn), c.soundButtons);
        EXPECT_EQ(Shown(s->soundOpenBtn) || Shown(s->soundCloseBtn), c.soundButtons);
        // Showing again does not bring hidden sound buttons back.
        ui().ShowPanel<SettingPanel>();
        // The volume is on in this test, so the close button is the one that would come back.
        EXPECT_EQ(Shown(s->musicCloseBtn), c.soundButtons);
        ui().HidePanel<SettingPanel>();
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("SettingPanel"); }));
    }
}

TEST_F(Settings, BeforeAnyChannelRecordTheMailLineIsInTheCurrentLanguage) {
    for (auto [language, line] :
         {std::pair{Language::English, "Email:"}, std::pair{Language::Chinese, "客服邮箱:"}}) {
        LanguageManager::mLanguage = language;
        SettingPanel* s = Open();
        // No channel answer is given in this test, so the line ends at the colon, without an
        // address.
        EXPECT_EQ(s->email->text, line);
        ui().HidePanel<SettingPanel>();
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("SettingPanel"); }));
    }
}

TEST_F(Settings, ExitAsksWhenTheChannelHasAnExitDialogAndQuitsAtOnceOtherwise) {
    for (bool showExit : {true, false}) {
        SCOPED_TRACE(showExit);
        // Drops the calls of the previous round; its ADShowQuit would otherwise spoil the check
        // that the dialog holds the quit back.
        calls.clear();
        SettingPanel* s = Open();
        // The exit panel is not open yet, so this is not the answer it decides by; that one comes
        // after the click.
        AnswerAllChannel("{}");
        Click(s->exitBtn);
        // A handle and not a raw pointer, because the panel is destroyed within the round and the
        // handle then tests false, which the wait below relies on.
        engine::Handle<ExitPanel> exit = static_cast<ExitPanel*>(ui().Live("ExitPanel"));
        ASSERT_TRUE(exit);
        // Enough frames for a pop-in to become visible, had it started before the answer.
        Frames(20);
        EXPECT_EQ(exit->panelCanvasGroup->alpha, 0.0f);  // nothing drawn before the answer
        AnswerAllChannel(showExit ? R"({"showExit": true})" : R"({"showExit": false})");
        // Without an exit dialog the quit goes out as soon as the answer arrives; with one, it
        // waits for the yes button.
        EXPECT_EQ(Sent("ADShowQuit"), !showExit);
        EXPECT_EQ(Sent("ADShowNative", "101"), showExit);
        Frames(20);
        if (showExit) {
            EXPECT_FLOAT_EQ(exit->panelCanvasGroup->alpha, 1.0f);
            Click(exit->yesBtn);
            EXPECT_TRUE(Sent("ADShowQuit"));
        } else {
            EXPECT_EQ(exit->panelCanvasGroup->alpha, 0.0f);
        }
        // Both branches end here: the panel that never drew anything also goes away, without a
        // click.
        ASSERT_TRUE(FramesUntil([&] { return !exit; }));
        ui().HidePanel<SettingPanel>();
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("SettingPanel"); }));
    }
}

// Two pictures of their own sizes, so that the test does not hang on the icons of the build.
std::vector<std::shared_ptr<const engine::Sprite>> KindPictures() {
    auto coin = std::make_shared<engine::Sprite>();
    coin->w = coin->h = 96;
    coin->name = "Coin";
    auto brawn = std::make_shared<engine::Sprite>();
    brawn->w = 64;
    brawn->h = 80;
    brawn->name = "Brawn";
    // The order matters: brawns, kind 2, take index 1, and the other kinds tested take index 0.
    return {coin, brawn};
}

struct Tips : ShellFixture {
    // Made anew for each test, and not to be used once TearDown has released the game scene.
    PlayerDataManager* data = nullptr;
    TipsPanel* Show() {
        TipsPanel* tips = ui().ShowPanel<TipsPanel>();
        // Swapped in before any UpdateContext, which picks the picture from this list.
        tips->sprites = KindPictures();
        return tips;
    }
    void SetUp() override {
        ShellFixture::SetUp();
        // MainFacade is one instance for all tests, so managers left by an earlier one are
        // released before a new one is added.
        MainFacade::Instance().ReleaseGameScene();
        data = MainFacade::Instance().AddManager<PlayerDataManager>("PlayerDataManager");
    }
    void TearDown() override {
        MainFacade::Instance().ReleaseGameScene();
        ShellFixture::TearDown();
    }
};

TEST_F(Tips, CollectingGrants400EachTimeAndRunsTheCompletionOnce) {
    ASSERT_NE(data, nullptr);
    const float before = data->playerData->adventurePoints;
    int done = 0;
    TipsPanel* tips = Show();
    // The picture's own size, 64 by 80, is passed on to the image. The 5 only sets the text and
    // does not scale the grant of 400.
    ui().GetPanel<TipsPanel>()->UpdateContext(2, 5, [&] { ++done; });
    EXPECT_EQ(tips->image->sprite, tips->sprites.at(1));
    EXPECT_EQ(tips->image->GetNode().GetComponent<engine::ui::RectTransform>()->Size(), glm::vec2(64, 80));
    EXPECT_EQ(tips->countText->text, "x5");
    Frame();
    Click(tips->getBtn);
    Click(tips->getBtn);  // a second tap before the notice is gone
    EXPECT_EQ(done, 1);
    // Both taps grant their 400, which makes 800, while the completion ran only once.
    EXPECT_FLOAT_EQ(data->playerData->adventurePoints, before + 800.0f);
    ASSERT_TRUE(FramesUntil([&] { return !ui().Live("TipsPanel"); }));

    // A new notice, for an item: no completion from the last one.
    tips = Show();
    tips->UpdateContext("Spear", nullptr);
    EXPECT_EQ(tips->countText->text, "Spear");
    Frame();
    Click(tips->getBtn);
    EXPECT_EQ(done, 1);
    // The third grant, 400 more than the 800 above, though this notice has no completion.
    EXPECT_FLOAT_EQ(data->playerData->adventurePoints, before + 1200.0f);
    EXPECT_TRUE(Sent("ADShowNative", "101"));
}

TEST_F(Tips, KindsOtherThanBrawnsShowTheFirstPicture) {
    TipsPanel* tips = Show();
    // Kind 3 has no picture at its own index, as the list holds only two.
    for (int kind : {0, 1, 3}) {
        tips->UpdateContext(kind, 10, nullptr);
        EXPECT_EQ(tips->image->sprite, tips->sprites.at(0)) << kind;
    }
}

struct SmallPanels : ShellFixture {};

TEST_F(SmallPanels, MessageLogoutAndOverlayButtons) {
    MsgPanel* msg = ui().ShowPanel<MsgPanel>();
    EXPECT_TRUE(Sent("ADShowNative", "108"));
    Frame();
    Click(msg->okBtm);
    ASSERT_TRUE(FramesUntil([&] { return !ui().Live("MsgPanel"); }));

    // Leaves only the logout panel's own calls to be found below.
    calls.clear();
    LogoutPanel* logout = ui().ShowPanel<LogoutPanel>();
    EXPECT_TRUE(Sent("ADShowNative", "101"));
    Frame();
    Click(logout->yesBtn);
    EXPECT_TRUE(Sent("onLogout"));
    Click(logout->noBtn);
    EXPECT_TRUE(Sent("ADShowNative", "106"));
    ASSERT_TRUE(FramesUntil([&] { return !ui().Live("LogoutPanel"); }));

    // The overlay shows at once, without the pop-in.
    GamePanel* game = ui().ShowPanel<GamePanel>();
    // Read before any frame has run, so the full alpha cannot come from a finished fade.
    EXPECT_FLOAT_EQ(game->panelCanvasGroup->alpha, 1.0f);
    Frame();
    Click(game->pauseBtn);
    EXPECT_NE(ui().Live("PausePanel"), nullptr);
    ui().HidePanel<PausePanel>();  // and the game runs again
    Click(game->settingBtn);
    EXPECT_NE(ui().Live("SettingPanel"), nullptr);
    ui().HidePanel<GamePanel>();
    // The node is switched off at once, while the panel itself lives on until later frames; that
    // is why game can still be read here.
    EXPECT_FALSE(game->GetNode().ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return !ui().Live("GamePanel"); }));
}

TEST_F(SmallPanels, ClosingTheSideBarResumesOnlyABattleItPaused) {
    struct Case {
        bool battle;
        float scaleAfter;
    };
    for (const Case& c : {Case{true, 1.0f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.battle);
        // The hook is static and refers to this round's c, so it must be replaced before the loop
        // variable is gone, as happens after the loop.
        SidebarPanel::isBattle = [&] { return c.battle; };
        engine.time.SetTimeScale(0.0f);  // as the HUD does before showing it
        SidebarPanel* bar = ui().ShowPanel<SidebarPanel>();
        Frame();
        Click(bar->closeBtn);
        EXPECT_EQ(engine.time.TimeScale(), c.scaleAfter);
        // Needed for the case without a battle, where closing leaves the scale at 0; the frames
        // that follow then run at normal speed.
        engine.time.SetTimeScale(1.0f);
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("SidebarPanel"); }));
    }
    // The offer button asks the native layer for the side card, then resumes.
    SidebarPanel::isBattle = [] { return true; };
    engine.time.SetTimeScale(0.0f);
    SidebarPanel* bar = ui().ShowPanel<SidebarPanel>();
    Frame();
    Click(bar->okBtm);
    EXPECT_TRUE(Sent("onShowSideCardView"));
    EXPECT_EQ(engine.time.TimeScale(), 1.0f);
    // The hook outlives the test, so it is cleared for the ones that follow.
    SidebarPanel::isBattle = nullptr;
}

}  // namespace
