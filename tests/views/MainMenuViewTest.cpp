/*
 * Drives the real main menu by clicking its buttons and moving its sliders, then checks what
 * changed in the view, the player's record, the audio manager, the stored preferences and the
 * commands sent to the native side. The fixture's host appends commands to one vector together
 * with the time scale, so a test can check their order and whether game time was running. Tests
 * fetch the view through the UI manager, since starting a game destroys it and coming back makes a
 * new one. Language, quality level and the bridge outlive a world, so they are put back between
 * tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "channel/ClientIdeMessage.h"
#include "channel/NativeBridge.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualityLevel.h"
#include "engine/runtime/QualityPreference.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"
#include "tests/game/FlowFixture.h"
#include "views/MainMenuView.h"

namespace {

using engine::ui::Button;

// Each command with the time scale at the moment it went out.
struct Sent {
    std::string command, parameter;
    float timeScale;
    // Compares the time scale too, exactly, so an expected entry matches when command, parameter
    // and scale all agree.
    bool operator==(const Sent&) const = default;
};

struct TimedHost : NativeHost {
    // Borrowed from the fixture. TearDown resets the bridge while the vector still exists.
    std::vector<Sent>* sent;
    explicit TimedHost(std::vector<Sent>* s) : sent(s) {}
    void Call(const std::string& command, const std::string& parameter) override {
        // Reads the scale while the command is going out, so a later change of the scale cannot
        // alter the record. An engine has to be current at that point.
        sent->push_back({command, parameter, engine::Engine::Current().time.TimeScale()});
    }
};

// The game scene in the main-menu state with the real menu template, a
// receiver for the native answers and a host that records every command.
struct Menu : ::testing::Test {
    std::vector<Sent> sent;
    std::unique_ptr<gametest::Flow> world;
    ClientIdeMessage* receiver = nullptr;

    void SetUp() override {
        // The expected texts below are English unless a test switches the language itself.
        LanguageManager::mLanguage = Language::English;
        NativeBridge::Instance().Reset();
        // The host has to be in place before the world is built, or the commands sent while the
        // menu opens would be missing from the record.
        NativeBridge::Instance().SetHost(std::make_unique<TimedHost>(&sent));
        gametest::FlowOptions options;
        // The receiver's node belongs to the engine's world, so the pointer is good for as long as
        // that world lives; a second SetUp points it at the new node.
        options.beforeInput = [this](engine::Engine& e) {
            receiver = e.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        };
        world = std::make_unique<gametest::Flow>(options);
        world->Frames(1);  // the menu's first frame
        // A fatal failure here makes gtest skip the test body, so tests can use View() without
        // checking it first.
        ASSERT_NE(View(), nullptr);
    }
    // The world goes first, while the recording host is still installed, so a command sent during
    // its destruction still has somewhere to go. The quality level is reset because a test that
    // chose Low would otherwise leave it for the next one.
    void TearDown() override {
        world.reset();
        engine::SetQuality(engine::DefaultQualityLevel);
        NativeBridge::Instance().Reset();
        LanguageManager::mLanguage = Language::English;
    }

    UIManager& Ui() const { return *MainFacade::Instance().GetManager<UIManager>(ManagerName::UIManager); }
    // Null once the menu has been released. The cast relies on the panel loaded under this name
    // being a MainMenuView.
    MainMenuView* View() const { return static_cast<MainMenuView*>(Ui().Loaded("MainMenuView")); }
    PlayerData& Record() const {
        return *MainFacade::Instance()
                    .GetManager<PlayerDataManager>(ManagerName::PlayerDataManager)
                    ->playerData;
    }
    AudioManager& Audio() const {
        return *MainFacade::Instance().GetManager<AudioManager>(ManagerName::AudioManager);
    }
    // The menu marks the chosen button by its image's opacity: 1.0 for the chosen one and 0.5 for
    // its neighbours.
    static float Alpha(const engine::Handle<Button>& button) {
        return button->GetNode().GetComponent<engine::ui::Image>()->color.w;
    }
    static void Click(const engine::Handle<Button>& button) { button->Click(); }
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        // The blank is added even when the parameter is empty, so such a command reads "onReady "
        // with a trailing space in the expected lists.
        for (const auto& s : sent)
            out.push_back(s.command + " " + s.parameter);
        return out;
    }
    bool Sends(const std::string& command) const {
        for (const auto& s : sent)
            if (s.command == command) return true;
        return false;
    }
    // Effect players now playing the click sound.
    int ClickSounds() const {
        int n = 0;
        for (auto& h : AudioManager::audioSources) {
            // A source may be gone by now, so the handle is resolved and checked before use.
            engine::AudioSource* s = h.Get();
            // The whole chain of && is the condition of the ?:, so a source counts when it is
            // alive, playing and holding the click clip.
            n += s && s->IsPlaying() && s->Clip() && s->Clip()->Name() == "Button-Sound" ? 1 : 0;
        }
        return n;
    }
    // Which of the four tabs are shown, in the bottom bar's order.
    std::vector<bool> TabsShown() const {
        MainMenuView* v = View();
        return {v->MainMenuPanel->ActiveSelf(), v->UpgradesPanel->ActiveSelf(), v->MapPanel->ActiveSelf(),
                v->AudioSettingPanel->ActiveSelf()};
    }
    // Same order as TabsShown, so that position i in both lists speaks of the same tab.
    std::vector<float> TabAlphas() const {
        MainMenuView* v = View();
        return {Alpha(v->Menu_BTN), Alpha(v->Upgrades_BTN), Alpha(v->Map_BTN), Alpha(v->Setting_BTN)};
    }
    std::vector<float> QualityAlphas() const {
        MainMenuView* v = View();
        return {Alpha(v->Low_BTN), Alpha(v->Medium_BTN), Alpha(v->Hight_BTN)};
    }
};

TEST_F(Menu, OpensOnTheMainTabAfterItsNativeReportsAndAsksForTheChannel) {
    // Nothing has cleared the record since SetUp, so this covers the whole opening, and the
    // comparison also fixes the order of the three commands.
    std::vector<std::string> commands = Commands();
    std::erase(commands, "onReady ");  // the receiver's own, at its start
    EXPECT_EQ(commands, (std::vector<std::string>{"ADShowNative 106", "onReqOperate 1", "onChannelInfo "}));
    EXPECT_EQ(TabsShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(TabAlphas(), (std::vector<float>{1.0f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(View()->showExit);
}

TEST_F(Menu, EveryTabButtonShowsItsTabAloneWithTheClickSound) {
    MainMenuView* v = View();
    struct Case {
        engine::Handle<Button> button;
        std::vector<bool> shown;
    };
    // The order matters for the last case: the click on Menu_BTN before it brings back the main
    // tab, where the shortcut sits.
    const std::vector<Case> cases{
        {v->Upgrades_BTN, {false, true, false, false}},    {v->Map_BTN, {false, false, true, false}},
        {v->Setting_BTN, {false, false, false, true}},     {v->Menu_BTN, {true, false, false, false}},
        {v->GameSetting_BTN, {false, false, false, true}},  // the main tab's shortcut to the settings
    };
    for (const Case& c : cases) {
        // Counted afresh for each click, because sounds of earlier clicks may still be playing in
        // other sources.
        const int sounds = ClickSounds();
        Click(c.button);
        EXPECT_EQ(TabsShown(), c.shown) << c.button->GetNode().Name();
        std::vector<float> alphas;
        // The expected opacities follow from the shown tabs: {false, true, false, false} gives
        // {0.5, 1.0, 0.5, 0.5}.
        for (bool shown : c.shown)
            alphas.push_back(shown ? 1.0f : 0.5f);
        EXPECT_EQ(TabAlphas(), alphas) << c.button->GetNode().Name();
        EXPECT_EQ(ClickSounds(), sounds + 1) << c.button->GetNode().Name();
    }
    // The character button only clicks.
    Click(v->Menu_BTN);
    Click(v->Character_BTN);
    EXPECT_EQ(TabsShown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(Menu, UpgradesTabShowsPointsCostsAndProgressInTheCurrentLanguage) {
    MainMenuView* v = View();
    Click(v->Upgrades_BTN);
    // A whole number of points is shown without decimals, while 2.5 further down keeps its
    // fraction.
    EXPECT_EQ(v->AdventurePointsText->GetText(), "Current Adventure Points:0");
    // With no step bought, all three upgrades cost 200, and the price doubles with each step.
    for (auto* cost : {&v->Stremgth_Text, &v->Attack_Text, &v->Stamina_Text})
        EXPECT_EQ((*cost)->GetText(), "200");

    // Written straight to the record, past the view, so the new values can reach the texts only by
    // the tab reading them again.
    Record().adventurePoints = 2.5f;
    Record().attackUI = 3;
    Record().staminaUI = 8;
    LanguageManager::mLanguage = Language::Chinese;
    // The tab is already open; clicking its button again must still refresh the numbers and the
    // language.
    Click(v->Upgrades_BTN);
    EXPECT_EQ(v->AdventurePointsText->GetText(), "当前冒险点数：2.5");
    // Three steps bought: 200 * 2^3 = 1600. Eight steps give 200 * 2^8 = 51200.
    EXPECT_EQ(v->Attack_Text->GetText(), "1600");
    EXPECT_EQ(v->Stamina_Text->GetText(), "51200");
    EXPECT_FLOAT_EQ(v->Stremgth_Slider->Value(), 0.0f);
    // The slider shows bought steps out of eight, so 3 gives 0.375 and 8 fills it.
    EXPECT_FLOAT_EQ(v->Attack_Slider->Value(), 3.0f / 8.0f);
    EXPECT_FLOAT_EQ(v->Stamina_Slider->Value(), 1.0f);
}

TEST_F(Menu, ABoughtStepIsShownAtOnce) {
    MainMenuView* v = View();
    Record().adventurePoints = 250;
    Click(v->Upgrades_BTN);
    // The first step costs 200, which leaves 50 of the 250 points and raises the next price to
    // 400. No frame is run in between, so the click itself has to refresh the tab.
    Click(v->Stremgth_BTN);
    EXPECT_EQ(Record().strengthUI, 1.0f);
    EXPECT_EQ(v->AdventurePointsText->GetText(), "Current Adventure Points:50");
    EXPECT_EQ(v->Stremgth_Text->GetText(), "400");
    EXPECT_FLOAT_EQ(v->Stremgth_Slider->Value(), 1.0f / 8.0f);
}

TEST_F(Menu, ARefusedUpgradeAfterAPlayedGameShowsTheHintOverTheStillVisibleMenu) {
    Click(View()->GameStart_BTN);
    world->Frames(1);
    // Goes through GameOver back to the menu state, so that the purchase is tried on a menu loaded
    // for the second time.
    world->flow->SetGameState(GameState::GameOver);
    world->flow->SetGameState(GameState::MainMenu);
    world->Frames(1);
    MainMenuView* v = View();  // a fresh copy, on the main tab again
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(TabsShown(), (std::vector<bool>{true, false, false, false}));

    // Set up after the menu is back, so it holds just the messages of the refused purchase.
    auto* hints = world->game.Recorder({"SetHitMessage"});
    // 50 short of the first step's price of 200, so the purchase must be refused and leave both
    // points and step count alone.
    Record().adventurePoints = 150;
    Click(v->Upgrades_BTN);
    Click(v->Attack_BTN);
    // The message carries the Chinese text even though the language is English; the translation
    // appears in the dialog, checked below.
    EXPECT_EQ(hints->Bodies("SetHitMessage"), (std::vector<std::string>{"没有足够的冒险点数购买此道具！"}));
    EXPECT_EQ(Record().attackUI, 0.0f);
    EXPECT_EQ(Record().adventurePoints, 150.0f);
    EXPECT_EQ(v->AdventurePointsText->GetText(), "Current Adventure Points:150");
    EXPECT_TRUE(v->UpgradesPanel->ActiveSelf());
    // The hint is stacked over the menu, and a covered panel must not be faded out.
    EXPECT_EQ(v->GetNode().GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
    // The dialog is on top and shows the refusal in the player's language.
    APanelViewBase* hint = Ui().Top();
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint, v);
    EXPECT_EQ(hint->GetNode().Find("HitText")->GetComponent<engine::ui::Text>()->GetText(),
              "Not enough adventure points to buy this!");
}

TEST_F(Menu, VolumeSlidersShowTheirPercentageAndSetTheVolumeAtOnce) {
    MainMenuView* v = View();
    Click(v->Setting_BTN);
    EXPECT_EQ(v->Background_Value->GetText(), "100%");
    EXPECT_EQ(v->SFX_Value->GetText(), "100%");
    // Setting the value runs the slider's handler at once: the label and the volume are checked
    // without a frame in between.
    v->Background_Slider->SetValue(0.5f);
    EXPECT_EQ(v->Background_Value->GetText(), "50%");
    EXPECT_EQ(Audio().bgVolume, 0.5f);
    EXPECT_EQ(AudioManager::audioBGM->Volume(), 0.5f);
    v->SFX_Slider->SetValue(0.999f);
    // The percentage is cut, not rounded: 99.9 becomes 99, while the volume keeps the full 0.999.
    EXPECT_EQ(v->SFX_Value->GetText(), "99%");
    EXPECT_EQ(Audio().sfxVolume, 0.999f);

    // Reopening reads the audio manager's volumes.
    Click(v->Menu_BTN);
    // Changed behind the view's back while the tab is hidden, so the slider can show 0.25 only by
    // reading the manager on opening.
    Audio().SetBGVolume(0.25f);
    Click(v->Setting_BTN);
    EXPECT_EQ(v->Background_Slider->Value(), 0.25f);
    EXPECT_EQ(v->Background_Value->GetText(), "25%");
}

TEST(MenuPercent, IsTheIntegerPartOfAHundredfold) {
    // 0.999 would give 100% if it were rounded. 0.07 has no exact float form and must still come
    // out as 7, not 6.
    const std::vector<std::pair<float, std::string>> cases{
        {0.0f, "0%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1.0f, "100%"}, {0.07f, "7%"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(MainMenuView::PercentText(value), text) << value;
}

// The choice is the renderer's level at once, is kept in the store, and is what the tab shows when
// it opens again.
TEST_F(Menu, QualityButtonsChooseTheLevelStoreItAndReopeningShowsTheChoice) {
    MainMenuView* v = View();
    Click(v->Setting_BTN);
    EXPECT_EQ(QualityAlphas(), (std::vector<float>{0.5f, 0.5f, 1.0f}));  // the default, High
    struct Case {
        engine::Handle<Button> button;
        engine::QualityLevel level;
        std::vector<float> alphas;
    };
    // Low comes twice to show that a choice can be taken back. Ending on Low, which is not the
    // default, lets the reopening check below tell a kept choice from a reset.
    const Case cases[] = {
        {v->Low_BTN, engine::QualityLevel::Low, {1.0f, 0.5f, 0.5f}},
        {v->Medium_BTN, engine::QualityLevel::Medium, {0.5f, 1.0f, 0.5f}},
        {v->Low_BTN, engine::QualityLevel::Low, {1.0f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::QualityName(c.level)));
        Click(c.button);
        EXPECT_EQ(QualityAlphas(), c.alphas);
        EXPECT_EQ(engine::CurrentQuality(), c.level);
        EXPECT_EQ(engine::StoredQuality(engine::Prefs()), c.level);
        // The click has to save as well as set the preference, so nothing is left waiting for a
        // later save.
        EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
    }
    Click(v->Menu_BTN);
    Click(v->Setting_BTN);
    EXPECT_EQ(QualityAlphas(), (std::vector<float>{1.0f, 0.5f, 0.5f}));
}

TEST_F(Menu, ExitQuitsAtOnceUnlessTheChannelAsksForConfirmation) {
    struct Case {
        const char* answer;  // nullptr: the native layer has not answered
        bool dialog;
    };
    for (Case c :
         {Case{nullptr, false}, Case{R"({"showExit":false})", false}, Case{R"({"showExit":true})", true}}) {
        SCOPED_TRACE(c.answer ? c.answer : "no answer");
        // gtest has already called SetUp once, so each round first takes that world down and
        // builds a new one; otherwise an earlier answer could carry over. The last round's world
        // is left for gtest's own TearDown.
        TearDown();
        SetUp();
        if (c.answer) receiver->callChannel(c.answer);
        // Drops the opening commands, so that the exact comparison below sees just what the click
        // sent.
        sent.clear();
        // Likewise for the log, where a hit must come from this click.
        world->game.log.clear();
        Click(View()->Exit_BTN);
        EXPECT_EQ(View()->showExit, c.dialog);
        if (c.dialog) {
            EXPECT_FALSE(Sends("ADShowQuit"));
            // The menu's stopped time stays stopped while the player is being asked.
            EXPECT_EQ(world->engine.time.TimeScale(), 0.0f);
            // The dialog was asked for (its class may not be in this build yet).
            if (engine::ComponentRegistry::Global().Find("GameExitPanelView"))
                EXPECT_NE(Ui().Loaded("GameExitPanelView"), nullptr);
            else
                EXPECT_GE(world->LogIndex("GameExitPanelView"), 0);
        } else {
            // Game time runs again before the quit goes to the native layer.
            EXPECT_EQ(sent, (std::vector<Sent>{{"ADShowQuit", "", 1.0f}}));
        }
    }
}

TEST_F(Menu, AChannelAnswerAfterTheMenuIsGoneIsHarmless) {
    Click(View()->GameStart_BTN);
    world->Frames(1);
    EXPECT_EQ(Ui().Loaded("MainMenuView"), nullptr);
    // The receiver sits on its own node and outlives the menu, so the answer arrives with no view
    // to take it. The test passes if neither this call nor the next frame crashes.
    receiver->callChannel(R"({"showExit":true})");
    world->Frames(1);
}

TEST_F(Menu, StartBeginsAGameAndReleasesTheMenu) {
    // A handle, not a raw pointer, because it turns false once the view is destroyed, which is
    // what the last check needs.
    engine::Handle<MainMenuView> menu(View());
    const int sounds = ClickSounds();
    Click(menu->GameStart_BTN);
    EXPECT_EQ(world->flow->gameState(), GameState::GameInit);
    EXPECT_EQ(world->engine.time.TimeScale(), 1.0f);
    EXPECT_EQ(ClickSounds(), sounds + 1);
    // The view's destruction is checked after a frame, not straight after the click.
    world->Frames(1);
    EXPECT_FALSE(menu);
}

}  // namespace
