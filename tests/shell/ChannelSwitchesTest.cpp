// What the channel record and the native layer's answers switch in the shipped
// templates: channel buttons, the shortcut and icon-ad buttons, the result boxes'
// reports, the loading label, the ad cards' mask and safe margin.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ShellTestSupport.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shell/GamePanel.h"
#include "shell/LoadPanel.h"
#include "shell/LogoutPanel.h"
#include "shell/LostPanel.h"
#include "shell/MainPanel.h"
#include "shell/SettingPanel.h"
#include "shell/WinPanel.h"
#include "tests/support/RunGame.h"

namespace {

using shelltest::Calls;
using shelltest::ShellFixture;

struct ChannelSwitches : ShellFixture {
    void SetUp() override {
        ShellFixture::SetUp();
        // A seeded wallet, so the home panel starts as on any later visit.
        engine::Prefs().SetInt("FirstTestValue", 1);
        ui();
    }
    // Opens a panel for a frame (its components have started) and gives back its node.
    template <class T>
    engine::Node& Open() {
        // The node belongs to the panel, so the reference returned here must not be used after
        // Close.
        T* panel = ui().ShowPanel<T>();
        // ASSERT macros return without a value, so a helper that returns a node has to use EXPECT.
        EXPECT_NE(panel, nullptr);
        Frame();
        return panel->GetNode();
    }
    template <class T>
    void Close(const std::string& name) {
        // Hiding may take several frames, so this waits until the panel is no longer live under
        // the given name. That name must be the one belonging to T, or the wait would watch
        // another panel.
        ui().HidePanel<T>();
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live(name); }));
    }
    // A missing node fails here; a stand-in lets the rest of the case run.
    static engine::Node& At(engine::Node& panel, const std::string& path) {
        engine::Node* node = panel.Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? *node : *panel.GetWorld().CreateNode("Missing " + path);
    }
    static void Click(engine::Node& node) {
        // Calls the button component directly, so the test needs no pointer position.
        auto* button = node.GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << node.Name();
        button->Click();
    }
};

TEST_F(ChannelSwitches, EachChannelSwitchShowsAndHidesItsNode) {
    using Opener = std::function<engine::Node&(ChannelSwitches&)>;
    using Closer = std::function<void(ChannelSwitches&)>;
    // Open and Close are templates, so each panel type is wrapped in a function object that a
    // table row can refer to.
    const Opener home = [](ChannelSwitches& f) -> engine::Node& { return f.Open<MainPanel>(); };
    const Closer closeHome = [](ChannelSwitches& f) { f.Close<MainPanel>("MainPanel"); };
    const Opener settings = [](ChannelSwitches& f) -> engine::Node& { return f.Open<SettingPanel>(); };
    const Closer closeSettings = [](ChannelSwitches& f) { f.Close<SettingPanel>("SettingPanel"); };
    struct Case {
        const char* path;
        const char* record;
        bool shown;
        // Held by reference: the openers and closers above must outlive the table.
        const Opener& open;
        const Closer& close;
    };
    // Switches come in pairs, on and off, so a node that simply keeps its template state fails one
    // of the two. TurnBtn depends on the channel's name instead: shown for vivo, hidden for the
    // three oppo names.
    const Case cases[] = {
        {"Form/Side/IconAdBtn", R"({"showAdIcon":true})", true, home, closeHome},
        {"Form/Side/IconAdBtn", R"({"showAdIcon":false})", false, home, closeHome},
        {"Form/Grid/TurnBtn", R"({"channelName":"vivo"})", true, home, closeHome},
        {"Form/Grid/TurnBtn", R"({"channelName":"oppo"})", false, home, closeHome},
        {"Form/Grid/TurnBtn", R"({"channelName":"oppo_rpk"})", false, home, closeHome},
        {"Form/Grid/TurnBtn", R"({"channelName":"oppo_o_rpk"})", false, home, closeHome},
        {"Form/Window/PolicyBtn", R"({"ysclBtn":true})", true, settings, closeSettings},
        {"Form/Window/PolicyBtn", R"({"ysclBtn":false})", false, settings, closeSettings},
        {"Form/Window/MoreBtn", R"({"moreGames":true})", true, settings, closeSettings},
        {"Form/Window/MoreBtn", R"({"moreGames":false})", false, settings, closeSettings},
        {"Form/Window/LogoutBtn", R"({"showLogout":true})", true, settings, closeSettings},
        {"Form/Window/LogoutBtn", R"({"showLogout":false})", false, settings, closeSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " " << c.record);
        engine::Node& node = At(c.open(*this), c.path);
        // The record arrives after the panel has opened, so the switch has to reach a panel
        // already on screen.
        AnswerAllChannel(c.record);
        EXPECT_EQ(node.ActiveSelf(), c.shown);
        // Closed before the next row, so that its record is not judged on a panel the previous
        // record has already changed.
        c.close(*this);
    }
}

TEST_F(ChannelSwitches, ShortcutButtonOffersTheShortcutOnlyWhileThereIsNone) {
    for (bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        // Drops earlier calls, so the query found below was sent by this opening of the panel.
        calls.clear();
        engine::Node& shortcut = At(Open<MainPanel>(), "Form/Side/ShortcutBtn");
        EXPECT_TRUE(Sent("onHasShortcutInstalled"));
        // Answers the query just sent, as text: "true" means a shortcut exists and hides the
        // button, "false" shows it.
        receiver->callBool(installed ? "true" : "false");
        EXPECT_EQ(shortcut.ActiveSelf(), !installed);
        if (!installed) {
            Click(shortcut);
            EXPECT_TRUE(Sent("onInstallShortcut"));
            // The same entry point now answers the install request. "true" means the shortcut was
            // made, so the button that was just offered goes away.
            receiver->callBool("true");
            EXPECT_FALSE(shortcut.ActiveSelf());
        }
        Close<MainPanel>("MainPanel");
    }
}

TEST_F(ChannelSwitches, ScreenButtonsSendTheirCommandsAndLogoutStillAsksFirst) {
    engine::Node& home = Open<MainPanel>();
    // Cleared after opening, because the comparison below is with the whole list and would also
    // count calls sent by the panel's start.
    calls.clear();
    Click(At(home, "Form/Side/IconAdBtn"));
    EXPECT_EQ(calls, (Calls{{"showIconNavtive", "0_100"}}));
    Close<MainPanel>("MainPanel");

    engine::Node& settings = Open<SettingPanel>();
    // Switches the three buttons on before they are pressed; the clear that follows drops whatever
    // the answer itself caused to be sent.
    AnswerAllChannel(R"({"ysclBtn":true,"moreGames":true,"showLogout":true})");
    calls.clear();
    Click(At(settings, "Form/Window/PolicyBtn"));
    Click(At(settings, "Form/Window/MoreBtn"));
    // Comparing whole lists also fixes the order and rules out extra calls.
    EXPECT_EQ(calls, (Calls{{"YinSiZhengCe", ""}, {"ADShowMoreExciting", ""}}));
    Click(At(settings, "Form/Window/LogoutBtn"));
    // The button only opens the confirmation box; no logout command may go out before the player
    // agrees.
    EXPECT_NE(ui().Live("LogoutPanel"), nullptr);
    EXPECT_FALSE(Sent("onLogout"));
}

TEST_F(ChannelSwitches, ResultBoxesReportAndTheLoadingLabelEndsTheLoadingPlacement) {
    const Calls win{{"onReqOperate", "3"}, {"TestADShowNative", "103"}};
    const Calls lost{{"onReqOperate", "4"}, {"TestADShowNative", "104"}};
    calls.clear();
    Open<WinPanel>();
    // Searches for the two calls side by side and in this order, the report before the ad request.
    // Other calls may come before or after the pair.
    EXPECT_NE(std::search(calls.begin(), calls.end(), win.begin(), win.end()), calls.end());
    Close<WinPanel>("WinPanel");
    calls.clear();
    Open<LostPanel>();
    EXPECT_NE(std::search(calls.begin(), calls.end(), lost.begin(), lost.end()), calls.end());
    Close<LostPanel>("LostPanel");

    Open<LoadPanel>();
    // Cleared while the panel is open, so the 144 call must come from closing it.
    calls.clear();
    Close<LoadPanel>("LoadPanel");
    EXPECT_TRUE(Sent("ADShowNative", "144"));

    calls.clear();
    Open<GamePanel>();  // the in-game overlay has no ad buttons of its own
    // Opening the panel is enough: it sends the same command that the home panel sends when its
    // icon-ad button is pressed.
    EXPECT_TRUE(Sent("showIconNavtive", "0_100"));
}

TEST_F(ChannelSwitches, AdCardsHoldTheMaskAndKeepTheIconCardInsideTheSafeMargin) {
    auto cards = engine.resources.LoadTemplate("UI/NativeAdCards");
    ASSERT_TRUE(cards);
    engine::Node* root = engine::Instantiate(*cards);
    ASSERT_NE(root, nullptr);
    // A frame lets the new components start before the native messages below reach them.
    Frame();
    engine::Node& view = At(*root, "ADMask/View");
    EXPECT_FALSE(view.ActiveSelf());
    // The view starts hidden, so it is switched on by hand; otherwise finding it hidden after the
    // message would prove nothing.
    view.SetActive(true);
    receiver->abMask("1");
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_TRUE(log.Contains("QADMask: 1"));

    AnswerAllChannel(R"({"safeSize":24})");
    auto* group = At(*root, "ADCanvasIconInfo/Icon_NativeGroup").GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(group, nullptr);
    // The margin is taken from both sides: 24 moves the left edge inward and -24 the right edge,
    // while the vertical offsets stay 0.
    EXPECT_EQ(group->OffsetMin(), glm::vec2(24, 0));
    EXPECT_EQ(group->OffsetMax(), glm::vec2(-24, 0));
}

// The HUD's side-bar button in the game, as each native layer stand-in reports the side card.
TEST(ChannelRecordRun, TheSideBarButtonFollowsTheSideCardOfTheRecord) {
    const auto dir = testsupport::TempDir("side-card");
    struct Case {
        const char* name;
        std::vector<std::string> native;
        bool shown;
    };
    const auto config = [&](const char* file, const char* json) {
        // The stream is a temporary, closed at the end of this statement, so the record is
        // completely written before its path is handed out.
        std::ofstream(dir / file) << json;
        return (dir / file).string();
    };
    // Building the table also writes the two record files, since config runs inside the
    // initializers.
    const Case cases[] = {
        {"the desktop's own record", {"--native", "desktop"}, false},
        {"side card on",
         {"--native", "script", "--native-config", config("on.json", R"({"showSideCard":true})")},
         true},
        {"side card off",
         {"--native", "script", "--native-config", config("off.json", R"({"showSideCard":false})")},
         false},
    };
    // The game scene's notice covers the menu until the player closes it.
    std::ofstream(dir / "start.txt")
        << "2 click MsgPanel/Form/Window/OkBtn\n5 click GameStart_BTN/GameStart_BTN\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dump and data folder both carry the case's name, so no run reads the saved values or the
        // dump of another.
        const auto dump = dir / (std::string(c.name) + ".json");
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Main",
                                         "--frames",
                                         "12",
                                         "--dt",
                                         "0.05",
                                         "--script",
                                         (dir / "start.txt").string(),
                                         "--data-dir",
                                         (dir / c.name).string(),
                                         "--dump-at",
                                         "12:" + dump.string()};
        args.insert(args.end(), c.native.begin(), c.native.end());
        const auto result = testsupport::RunGame(args);
        // Stops here on a failed run, whose dump may not exist, and prints the game's output as
        // the reason.
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const nlohmann::json nodes = nlohmann::json::parse(testsupport::ReadFile(dump))["nodes"];
        const auto button = std::find_if(nodes.begin(), nodes.end(), [](const nlohmann::json& n) {
            return n["path"].get<std::string>() == "UIRoot/GamePanelView/DY_BTN";
        });
        // Must stop the test, since the next line dereferences the iterator. The dump has to list
        // inactive nodes too, as a hidden button is still expected to be found.
        ASSERT_NE(button, nodes.end());
        EXPECT_EQ((*button)["active"].get<bool>(), c.shown);
    }
}

// On the desktop the home panel offers neither an icon ad nor a shortcut: the game's launcher
// is its shortcut.
TEST(ChannelRecordRun, TheDesktopHomeOffersNoIconAdAndNoShortcut) {
    const auto dir = testsupport::TempDir("desktop-home");
    const auto dump = dir / "home.json";
    const auto result =
        testsupport::RunGame({"--headless", "--scene", "MainScene", "--frames", "10", "--native", "desktop",
                              "--data-dir", (dir / "data").string(), "--dump-at", "10:" + dump.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json nodes = nlohmann::json::parse(testsupport::ReadFile(dump))["nodes"];
    // PrivacyBtn is the control: it sits beside the other two and must be active, which shows that
    // the panel is up and that the others are switched off on their own account.
    for (const char* name : {"IconAdBtn", "ShortcutBtn", "PrivacyBtn"}) {
        const std::string path = std::string("Canvas/MainPanel/Form/Side/") + name;
        const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const nlohmann::json& n) {
            return n["path"].get<std::string>() == path;
        });
        ASSERT_NE(node, nodes.end()) << path;
        // The comparison gives the expected state: true for PrivacyBtn, false for the other two
        // names.
        EXPECT_EQ((*node)["active"].get<bool>(), std::string(name) == "PrivacyBtn") << path;
    }
}

}  // namespace
