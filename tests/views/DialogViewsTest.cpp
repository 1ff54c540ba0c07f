/*
 * Drives the pause, exit, game-over and hint panels through a complete game scene and checks what
 * the player and the native layer notice. A test brings the flow to a state, lets the game or the
 * UI manager push the panel, clicks its buttons directly and then reads the panel stack, the time
 * scale, the player data and the log. The native bridge and the language are process-wide, so they
 * are put back around the tests. Destruction and native answers need frames to pass, which is why
 * many checks run the world first. The last test needs no game and inspects the bare templates.
 */
#include <gtest/gtest.h>

#include <string>

#include "channel/ClientIdeMessage.h"
#include "channel/NativeBridge.h"
#include "channel/NativeConfig.h"
#include "channel/ScriptNativeHost.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "localization/LanguageManager.h"
#include "localization/LanguageTextComponent.h"
#include "tests/game/FlowFixture.h"
#include "tests/support/TestPaths.h"
#include "views/GameExitPanelView.h"
#include "views/GameOverView.h"
#include "views/HintPanelView.h"
#include "views/MainMenuView.h"
#include "views/PausePanelView.h"

namespace {

// The hook runs while the scene is being built, so the extra root and the message receiver exist
// before the panels are needed. It also resets the bridge, so a scripted host has to be installed
// after the world is made, as UseNative does from a test body.
gametest::FlowOptions WithDialogs() {
    gametest::FlowOptions options;
    options.beforeInput = [](engine::Engine& e) {
        // Behind the game's own templates: a hint template without its confirm button.
        auto roots = e.resources.Roots();
        // Appended at the end of the list, so the game's templates keep their place in the search
        // and the fixture folder adds names of its own, such as HintWithoutConfirm.
        roots.push_back(testsupport::FixturesDir() / "views" / "dialogs");
        e.resources.SetRoots(roots);
        NativeBridge::Instance().Reset();
        LanguageManager::mLanguage = Language::English;
        e.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    };
    return options;
}

// The member order matters: world is built first, and the references after it point to managers
// that its construction registers. They stay valid for one test, since gtest makes a new fixture
// object for each.
struct Dialogs : ::testing::Test {
    gametest::Flow world{WithDialogs()};
    GameManager& flow = *world.flow;
    UIManager& ui = *MainFacade::Instance().GetManager<UIManager>(ManagerName::UIManager);
    PlayerDataManager& data =
        *MainFacade::Instance().GetManager<PlayerDataManager>(ManagerName::PlayerDataManager);

    // Runs while the world still exists, and leaves neither a scripted host nor Chinese texts to
    // the next test in the process.
    void TearDown() override {
        NativeBridge::Instance().Reset();
        LanguageManager::mLanguage = Language::English;
    }

    // Swaps in a host that answers as the JSON script says. The assertion sits in a void helper,
    // so a bad script fails the test but returns only from here; the calling test goes on.
    void UseNative(const std::string& config) {
        std::string error;
        auto read = ReadNativeConfig(config, error);
        ASSERT_TRUE(read) << error;
        NativeBridge::Instance().SetHost(std::make_unique<ScriptNativeHost>(std::move(*read)));
    }
    template <class T>
    T* Panel(const char* name) const {
        // Null both when nothing is loaded under the name and when the loaded panel is of another
        // class, so callers assert the result before they use it.
        return dynamic_cast<T*>(ui.Loaded(name));
    }
    // A closed panel can stay loaded, so a valid pointer does not prove that it is on screen. The
    // canvas group tells: full opacity and input blocked for what lies below.
    static bool Shown(const APanelViewBase* panel) {
        const auto* group = panel->GetNode().GetComponent<engine::ui::CanvasGroup>();
        return group->alpha == 1.0f && group->blocksRaycasts;
    }
    float TimeScale() const { return world.engine.time.TimeScale(); }
    // How often the command went to the native layer, by its log line.
    int Sent(const std::string& command, const std::string& parameter) const {
        // The closing " =" ends the parameter, so a search for 4 does not also count a line with
        // 40.
        const std::string line = "Cell: " + command + " , parame: " + parameter + " =";
        int n = 0;
        // The log is not cleared between steps, so the count covers the whole life of this world
        // and grows from round to round.
        for (const auto& l : world.game.log)
            n += l.find(line) != std::string::npos;
        return n;
    }
    // Goes through GameInit because that step loads the HUD. After the four frames the vital
    // values have settled, and later comparisons of VP measure the drain alone.
    void Battle() {
        flow.SetGameState(GameState::GameInit);
        flow.SetGameState(GameState::Battle);
        world.Frames(4);  // past the start-of-game refill
    }
    // As the HUD's pause button does it.
    PausePanelView* Pause() {
        // The time scale is set here and not by the panel, so whoever opens the pause has to stop
        // the game; the panel's buttons deal with starting it again.
        world.engine.time.SetTimeScale(0.0f);
        ui.PushPanel<PausePanelView>("PausePanelView");
        world.Frames(1);
        return Panel<PausePanelView>("PausePanelView");
    }
    // An upgrade the player cannot pay for opens the hint.
    HintPanelView* Refuse() {
        // With no points the first strength step, priced at 200, has to be refused. Tests that
        // need another balance set it after this call, since it is overwritten here.
        data.playerData->adventurePoints = 0;
        data.AddStrength();
        world.Frames(1);
        return Panel<HintPanelView>("HintPanelView");
    }
    bool ClickSoundPlaying() const {
        // Looks at the sources on the GameManager node. Ask right after the click, before frames
        // run and the short sound can end.
        for (auto* s : world.Find("GameManager")->GetComponents<engine::AudioSource>()) {
            if (s->IsPlaying() && s->Clip() && s->Clip()->Name() == "Button-Sound") return true;
        }
        return false;
    }
};

TEST_F(Dialogs, PauseHoldsTheGameUntilContinueAndOpensTheSameDialogAgain) {
    Battle();
    PausePanelView* pause = Pause();
    ASSERT_TRUE(pause);
    // Exact comparison is right for both values: at time scale 0 the 30 frames add nothing at all,
    // so there is no rounding to allow for.
    const float vp = data.VP;
    const double gameTime = world.engine.time.Time();
    world.Frames(30);  // three seconds of real time
    EXPECT_EQ(data.VP, vp);
    EXPECT_EQ(world.engine.time.Time(), gameTime);

    pause->Cancel_BTN->Click();
    EXPECT_TRUE(ClickSoundPlaying());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(ui.Top(), ui.Loaded("GamePanelView"));
    // The panel is read after it was closed, which works because closing hides it and keeps the
    // object.
    EXPECT_FALSE(Shown(pause));
    world.Frames(30);
    EXPECT_LT(data.VP, vp);

    EXPECT_EQ(Pause(), pause);  // kept loaded, not made anew
    EXPECT_TRUE(Shown(pause));
    // The HUD and the pause dialog; a second entry for the reopened dialog would make it three.
    EXPECT_EQ(ui.StackSize(), 2u);
}

TEST_F(Dialogs, LeavingFromThePauseShowsTheMenuAndTheNextGameLoadsAFreshHud) {
    Battle();
    // Handles turn empty when their object is destroyed, which a raw pointer could not show.
    // Destruction takes effect with the next frame, hence the frame before the two checks.
    engine::Handle<APanelViewBase> hud(ui.Loaded("GamePanelView"));
    ASSERT_TRUE(hud);
    engine::Handle<PausePanelView> pause(Pause());
    pause->Enter_BTN->Click();
    EXPECT_EQ(flow.gameState(), GameState::MainMenu);
    EXPECT_EQ(TimeScale(), 0.0f);  // the menu stops game time again
    EXPECT_EQ(ui.Top(), ui.Loaded("MainMenuView"));
    world.Frames(1);
    EXPECT_FALSE(hud);
    EXPECT_FALSE(pause);

    flow.SetGameState(GameState::GameInit);
    // Read without running a frame: the state change itself loads the HUD. The stack size of 1
    // then shows that nothing of the game that was left is still on it.
    APanelViewBase* fresh = ui.Loaded("GamePanelView");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(ui.Top(), fresh);
    EXPECT_EQ(ui.StackSize(), 1u);
}

TEST_F(Dialogs, EachGameOverLoadsItsViewAnewAndReportsOnce) {
    for (int round = 1; round <= 2; ++round) {
        Battle();
        flow.SetGameState(GameState::GameOver);
        world.Frames(1);
        auto* over = Panel<GameOverView>("GameOverView");
        ASSERT_TRUE(over);
        EXPECT_TRUE(ui.Loaded("GamePanelView"));  // the HUD stays under it
        // The counts are cumulative, so round 2 expects 2: one placement and one screen report for
        // each game over.
        EXPECT_EQ(Sent("TestADShowNative", "104"), round);
        EXPECT_EQ(Sent("onReqOperate", "4"), round);
        world.Frames(3);
        // Three more frames add no line, so the report belongs to the opening and is not repeated
        // per frame.
        EXPECT_EQ(Sent("onReqOperate", "4"), round);

        // Taken before the click, while the view is certainly alive, so the empty handle
        // afterwards proves that the next round cannot be given the same object.
        engine::Handle<GameOverView> gone(over);
        over->Return_BTN->Click();
        EXPECT_EQ(flow.gameState(), GameState::MainMenu);
        EXPECT_EQ(ui.Top(), ui.Loaded("MainMenuView"));
        world.Frames(1);
        EXPECT_FALSE(gone);
    }
    // The placement comes before the screen report.
    EXPECT_LT(world.LogIndex("Cell: TestADShowNative , parame: 104 "),
              world.LogIndex("Cell: onReqOperate , parame: 4 "));
}

TEST_F(Dialogs, TheHintShowsTheRefusalInTheCurrentLanguageAlsoAfterAPlayedGame) {
    struct Case {
        Language language;
        const char* shown;
    };
    for (const Case& c : {Case{Language::Chinese, "没有足够的冒险点数购买此道具！"},
                          Case{Language::English, "Not enough adventure points to buy this!"}}) {
        // Set before the refusal, because the text is put in the player's language when the hint
        // receives it.
        LanguageManager::mLanguage = c.language;
        engine::Handle<HintPanelView> first(Refuse());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->HitText->GetText(), c.shown);

        Battle();  // releases every panel, the hint included
        flow.SetGameState(GameState::MainMenu);
        world.Frames(1);
        EXPECT_FALSE(first);
        // The released hint has to be loaded again, and the new copy must still receive the
        // message that is sent along with it.
        HintPanelView* second = Refuse();
        ASSERT_TRUE(second);
        EXPECT_EQ(second->HitText->GetText(), c.shown);
        second->Enter_BTN->Click();
        // Confirming hides the hint and leaves the menu on top, so the round for the next language
        // begins from the same stack as the first.
        EXPECT_FALSE(Shown(second));
        EXPECT_EQ(ui.Top(), ui.Loaded("MainMenuView"));
    }
}

TEST_F(Dialogs, TheHintTakesOnlyATextUnderItsOwnName) {
    HintPanelView* hint = Refuse();
    ASSERT_TRUE(hint);
    MainFacade& facade = MainFacade::Instance();
    facade.SendMessageCommand("SetHitMessage", std::string("自定义提示"));
    EXPECT_EQ(hint->HitText->GetText(), "自定义提示");  // not one of the known hints: as it stands
    // A body that is not a string, a missing body and a name that differs in the case of its last
    // letter all leave the text as it was.
    facade.SendMessageCommand("SetHitMessage", true);
    facade.SendMessageCommand("SetHitMessage");
    facade.SendMessageCommand("SetHitMessagE", std::string("other"));
    EXPECT_EQ(hint->HitText->GetText(), "自定义提示");
}

TEST_F(Dialogs, AWatchedVideoGivesFourHundredPointsAndClosesTheHint) {
    UseNative(R"({"video": "success", "videoDelayFrames": 2})");
    HintPanelView* hint = Refuse();
    ASSERT_TRUE(hint);
    // Set after the refusal, which had zeroed it. A balance other than zero shows that the reward
    // is added: 150 + 400 = 550.
    data.playerData->adventurePoints = 150;
    hint->Ad_BTN->Click();
    EXPECT_EQ(Sent("TestADShowVideo", "Draws"), 1);
    // FramesUntil gives the number of frames it took, so a result below the limit of 20 means the
    // condition was met in time.
    EXPECT_LT(world.FramesUntil([&] { return !Shown(hint); }, 20), 20);
    EXPECT_EQ(data.playerData->adventurePoints, 550.0f);
    EXPECT_EQ(ui.Top(), ui.Loaded("MainMenuView"));
    // The menu's upgrades tab shows the new total at once.
    auto* menu = dynamic_cast<MainMenuView*>(ui.Loaded("MainMenuView"));
    ASSERT_TRUE(menu && menu->AdventurePointsText.Get());
    EXPECT_NE(menu->AdventurePointsText->GetText().find("550"), std::string::npos)
        << menu->AdventurePointsText->GetText();
    // Goes on well past the answer to show that one video pays once.
    world.Frames(5);
    EXPECT_EQ(data.playerData->adventurePoints, 550.0f);
}

TEST_F(Dialogs, ARefusedVideoKeepsThePointsAndTheHintAndSaysSo) {
    UseNative(R"({"video": "fail"})");
    HintPanelView* hint = Refuse();
    ASSERT_TRUE(hint);
    hint->Ad_BTN->Click();
    // Waits for the alert rather than a fixed number of frames, since the refusal also comes back
    // through the native layer. The balance is still the 0 that Refuse set.
    EXPECT_LT(world.FramesUntil([&] { return Sent("ADShowAlert", "Lottery failed!") == 1; }, 20), 20);
    EXPECT_EQ(data.playerData->adventurePoints, 0.0f);
    EXPECT_EQ(ui.Top(), hint);
    EXPECT_TRUE(Shown(hint));
}

TEST_F(Dialogs, AVideoAnsweredAfterTheHintClosedStillPaysAndLeavesTheMenuOpen) {
    UseNative(R"({"video": "success", "videoDelayFrames": 3})");
    HintPanelView* hint = Refuse();
    ASSERT_TRUE(hint);
    hint->Ad_BTN->Click();
    // Closes the hint while the answer is still three frames away. When it comes, the 400 points
    // are paid, but no panel may be closed for it: the one now on top is the menu.
    hint->Enter_BTN->Click();
    EXPECT_LT(world.FramesUntil([&] { return data.playerData->adventurePoints > 0; }, 20), 20);
    EXPECT_EQ(data.playerData->adventurePoints, 400.0f);
    EXPECT_EQ(ui.StackSize(), 1u);
    EXPECT_EQ(ui.Top(), ui.Loaded("MainMenuView"));
}

TEST_F(Dialogs, TheExitDialogRestartsGameTimeEitherWayAndHandsTheQuitToTheNativeLayer) {
    ui.PushPanel<GameExitPanelView>("GameExitPanelView");
    world.Frames(1);
    auto* exit = Panel<GameExitPanelView>("GameExitPanelView");
    ASSERT_TRUE(exit);
    exit->Cancel_BTN->Click();
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(exit));
    EXPECT_EQ(ui.Top(), ui.Loaded("MainMenuView"));
    EXPECT_EQ(Sent("ADShowQuit", ""), 0);

    // Cancel left the scale at 1, so it is stopped again here; otherwise the check after Enter
    // would pass without the button doing anything.
    world.engine.time.SetTimeScale(0.0f);
    ui.PushPanel<GameExitPanelView>("GameExitPanelView");
    // The closed dialog is shown again as the same object, so the earlier pointer stays usable for
    // the second click.
    EXPECT_EQ(Panel<GameExitPanelView>("GameExitPanelView"), exit);
    exit->Enter_BTN->Click();
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Sent("ADShowQuit", ""), 1);
}

TEST_F(Dialogs, AHintTemplateWithoutItsConfirmButtonStillOffersTheVideoAndShowsItsText) {
    // The class and the template are named apart here, and the panel is then loaded under the
    // template's name, so the lookup below asks for that one.
    ui.PushPanel("HintPanelView", "HintWithoutConfirm");
    world.Frames(1);
    auto* hint = Panel<HintPanelView>("HintWithoutConfirm");
    ASSERT_TRUE(hint);
    hint->Ad_BTN->Click();
    EXPECT_EQ(Sent("TestADShowVideo", "Draws"), 1);
    // A known hint is sent in Chinese and shown in English, the fixture's language, so the missing
    // button stops neither the message nor its translation.
    MainFacade::Instance().SendMessageCommand("SetHitMessage", std::string("已经达到上限！"));
    EXPECT_EQ(hint->HitText->GetText(), "This upgrade is already at its limit!");
}

// The game's own templates hold every control their views look for, and every label in both languages.
TEST(DialogTemplates, HoldTheirControlsAndEveryLabelInBothLanguages) {
    struct Case {
        const char* name;
        std::vector<const char*> buttons;
        std::vector<const char*> texts;
    };
    // A bare engine with its own resource roots: no game flow and no fixture folder, so the
    // templates found are those the game loads.
    engine::Engine engine;
    for (const Case& c :
         {Case{"GameOverView", {"Return_BTN"}, {}}, Case{"PausePanelView", {"Cancel_BTN", "Enter_BTN"}, {}},
          Case{"GameExitPanelView", {"Cancel_BTN", "Enter_BTN"}, {}},
          Case{"HintPanelView", {"Enter_BTN", "Ad_BTN"}, {"HitText"}}}) {
        auto t = engine.resources.LoadTemplate(std::string("UI/") + c.name);
        ASSERT_TRUE(t) << c.name;
        engine::Node* root = engine::Instantiate(*t);
        ASSERT_TRUE(root) << c.name;
        EXPECT_TRUE(root->GetComponent<engine::ui::CanvasGroup>()) << c.name;
        for (const char* b : c.buttons) {
            engine::Node* child = root->FindChild(b);
            EXPECT_TRUE(child && child->GetComponent<engine::ui::Button>()) << c.name << "/" << b;
        }
        for (const char* text : c.texts) {
            engine::Node* child = root->FindChild(text);
            EXPECT_TRUE(child && child->GetComponent<engine::ui::Text>()) << c.name << "/" << text;
        }
        auto labels = root->GetComponentsInChildren<LanguageTextComponent>(true);
        // Without this check a template that had lost its labels would pass, because the loop
        // below would have nothing to look at.
        EXPECT_FALSE(labels.empty()) << c.name;
        for (auto* label : labels) {
            EXPECT_FALSE(label->ChineseText.empty() || label->EnglishText.empty())
                << c.name << ": " << label->GetNode().Path();
        }
    }
}

}  // namespace
