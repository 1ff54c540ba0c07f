/*
 * Attaches the ad components to nodes and checks what they send to the host and how they react to
 * its answers. Some send on appearing, hiding or a button handler; others ask in their first frame
 * and wait. Those tests follow one order: attach, Frame() so that the request goes out, then an
 * answer through the receiver. Channel and shortcut requests wait in a queue and each answer uses
 * up one, so a request left over would take the answer meant for the next.
 */
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "channel/AdShowByChannel.h"
#include "channel/AdShowTriggers.h"
#include "channel/AdShowView.h"
#include "channel/AdaptScreen.h"
#include "channel/QADMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"

namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;

struct AdComponents : channeltest::Bridge {
    // The base set-up already makes the receiver send a command, so the list is emptied after it
    // and each test starts from zero calls.
    void SetUp() override {
        Bridge::SetUp();
        calls.clear();
    }
    void TearDown() override {
        // The language is static and would otherwise carry over into the next test.
        LanguageManager::ResetForTests();
        Bridge::TearDown();
    }
    // The node has its name before the component is added, which matters because AdShowOnE and
    // AdShowBtn choose what to send by node name. Components that send on appearing have done so
    // by the time this returns.
    template <class T>
    T* Attach(const std::string& name, engine::Node* parent = nullptr) {
        return engine.world.CreateNode(name, parent)->AddComponent<T>();
    }
};

TEST_F(AdComponents, ResultBoxesReportEachTimeTheyAppear) {
    const Calls win{{"onReqOperate", "3"}, {"TestADShowNative", "103"}};
    const Calls lost{{"onReqOperate", "4"}, {"TestADShowNative", "104"}};
    struct Case {
        std::string name;
        Calls shownHiddenShown;
    };
    // Attaching shows a box once and the hide and show below do so again, so the two result boxes
    // send their pair twice. "Loading" sends once, for the single hide in between.
    const Case cases[] = {
        {"WinBox", {win[0], win[1], win[0], win[1]}},
        {"LostBox", {lost[0], lost[1], lost[0], lost[1]}},
        {"Loading", {{"ADShowNative", "144"}}},
        {"OtherBox", {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        AdShowOnE* box = Attach<AdShowOnE>(c.name);
        box->GetNode().SetActive(false);
        box->GetNode().SetActive(true);
        EXPECT_EQ(calls, c.shownHiddenShown) << c.name;
    }
}

TEST_F(AdComponents, LoadingNodesEndTheLoadingPlacementWhenTheyGo) {
    for (const char* name : {"Loading", "LoadingLabel", "LoadingBar"}) {
        calls.clear();
        Attach<AdShowOnE>(name)->GetNode().SetActive(false);
        // "LoadingBar" starts like the other two names but sends nothing, so sharing the prefix
        // "Loading" is not enough.
        const Calls expected = std::string(name) == "LoadingBar" ? Calls() : Calls{{"ADShowNative", "144"}};
        EXPECT_EQ(calls, expected) << name;
    }
}

TEST_F(AdComponents, UnlockedPanelReportsAndButtonHandlersSendTheirPlacement) {
    Attach<AdShowBtn>("LevelUnlockedPanel");
    // Sent by Attach itself, with no Frame() in between.
    EXPECT_EQ(calls, (Calls{{"onReqOperate", "3"}, {"TestADShowNative", "103"}}));
    calls.clear();
    AdShowBtn* button = Attach<AdShowBtn>("Button");
    EXPECT_TRUE(calls.empty());
    button->show_01();
    button->show_05();
    button->show_06();
    button->show_08();
    button->show_09();
    // The pause handler sends two commands, so six handler calls give the seven entries below.
    button->showPause();
    EXPECT_EQ(calls, (Calls{{"ADShowNative", "101"},
                            {"ADShowNative", "105"},
                            {"ADShowNative", "106"},
                            {"ADShowNative", "108"},
                            {"ADShowNative", "109"},
                            {"ADShowNative", "101"},
                            {"TestADInterstitial", ""}}));
}

TEST_F(AdComponents, TurnNodesHideOnlyOnOppoChannels) {
    struct Case {
        const char* channel;
        bool shown;
    };
    // "oppo_rpk" comes up again after "vivo", so an answer has to take effect whatever the channel
    // before it was.
    const Case cases[] = {{"oppo", false}, {"oppo_rpk", false}, {"oppo_o_rpk", false},
                          {"vivo", true},  {"oppo_rpk", false}, {"huawei", true}};
    for (const Case& c : cases) {
        engine::Node* group = engine.world.CreateNode(std::string("Turns-") + c.channel);
        // Both nodes send their own request, yet the single answer below has to reach both of
        // them.
        std::vector<AdShowTurn*> turns{Attach<AdShowTurn>("A", group), Attach<AdShowTurn>("B", group)};
        Frame();  // Start: one request each
        receiver->callChannel(std::string(R"({"channelName":")") + c.channel + "\"}");
        for (AdShowTurn* t : turns)
            EXPECT_EQ(t->GetNode().ActiveSelf(), c.shown) << c.channel;
        // The group goes before the second answer, which then only uses up the remaining request.
        // Left in the queue, that request would take the next case's answer and shift every case
        // after it.
        engine.world.DestroyImmediate(group);
        receiver->callChannel("{}");  // the second request, nobody left to reach
    }
}

TEST_F(AdComponents, AnAnswerReachesOnlyNodesStillShown) {
    AdShowIcon* icon = Attach<AdShowIcon>("Icon");
    AdShowSideBar* side = Attach<AdShowSideBar>("Side");
    AdShowTurn* turn = Attach<AdShowTurn>("Turn");
    Frame();
    EXPECT_EQ(calls, (Calls{{"onChannelInfo", ""}, {"onChannelInfo", ""}, {"onChannelInfo", ""}}));
    // Three requests wait in the order of attachment, and each of these answers serves one of
    // them.
    receiver->callChannel(R"({"channelName":"oppo","showAdIcon":false,"showSideCard":true})");  // icon's
    receiver->callChannel(R"({"channelName":"oppo","showAdIcon":false,"showSideCard":true})");  // side bar's
    receiver->callChannel(R"({"channelName":"oppo","showAdIcon":false,"showSideCard":true})");  // turn's
    EXPECT_FALSE(icon->GetNode().ActiveSelf());
    EXPECT_TRUE(side->GetNode().ActiveSelf());
    EXPECT_FALSE(turn->GetNode().ActiveSelf());
    // Hidden nodes are out of reach of later answers.
    AdShowIcon* late = Attach<AdShowIcon>("LateIcon");
    // LateIcon's request goes out in this frame; without it the answer below would have no request
    // to serve.
    Frame();
    receiver->callChannel(R"({"showAdIcon":true})");
    EXPECT_TRUE(late->GetNode().ActiveSelf());
    // The answer allows the icon, but the first icon was hidden earlier and stays so.
    EXPECT_FALSE(icon->GetNode().ActiveSelf());
}

TEST_F(AdComponents, DesktopNodeShowsOnlyWithoutAShortcut) {
    AdShowDesktop* a = Attach<AdShowDesktop>("A");
    AdShowDesktop* b = Attach<AdShowDesktop>("B");
    Attach<AdShowDesktop>("Gone");
    Frame();
    // The count constructor makes three equal entries, one for each node.
    EXPECT_EQ(calls, Calls(3, {"onHasShortcutInstalled", ""}));
    // Answers are matched in order: "true" goes to A, which hides, and "false" to B, which stays.
    // The request from "Gone" is still waiting.
    receiver->callBool("true");
    receiver->callBool("false");
    EXPECT_FALSE(a->GetNode().ActiveSelf());
    EXPECT_TRUE(b->GetNode().ActiveSelf());
    // The answer for a node destroyed meanwhile is dropped.
    engine.world.Destroy(engine.world.Find("Gone"));
    // Lets the removal finish before the answer comes. The check is that callBool gets by without
    // touching the destroyed node.
    Frame();
    receiver->callBool("true");
}

// Plain pointers to nodes owned by the world. They dangle once the view's root is destroyed, so
// they must not be used after that.
struct ViewNodes {
    AdShowView* view;
    engine::Node *policy, *more, *logout;
    engine::ui::Text* email;
};

// The root stays inactive while the children are made and the fields assigned, and is switched on
// last, so that the view does not start with its buttons and text still unset.
ViewNodes MakeView(engine::World& world) {
    engine::Node* root = world.CreateNode("View");
    root->SetActive(false);
    ViewNodes v{};
    v.policy = world.CreateNode("Policy", root);
    v.more = world.CreateNode("More", root);
    v.logout = world.CreateNode("Logout", root);
    for (engine::Node* n : {v.policy, v.more, v.logout})
        n->AddComponent<engine::ui::Button>();
    v.email = world.CreateNode("Email", root)->AddComponent<engine::ui::Text>();
    v.view = root->AddComponent<AdShowView>();
    v.view->policyButton = v.policy;
    v.view->moreButton = v.more;
    v.view->resButton = v.logout;
    v.view->emailText = v.email;
    root->SetActive(true);
    return v;
}

TEST_F(AdComponents, ViewShowsTheChannelButtonsAndTheMailInTheLanguage) {
    for (Language language : {Language::Chinese, Language::English}) {
        LanguageManager::mLanguage = language;
        ViewNodes v = MakeView(engine.world);
        Frame();
        receiver->callChannel(
            R"({"ysclBtn":true,"moreGames":false,"showLogout":true,"showMail":false,"mail":"help@sabre.example"})");
        EXPECT_TRUE(v.policy->ActiveSelf());
        EXPECT_FALSE(v.more->ActiveSelf());
        EXPECT_TRUE(v.logout->ActiveSelf());
        EXPECT_FALSE(v.email->GetNode().ActiveSelf());
        // The text is filled in even though showMail is false and its node hidden.
        EXPECT_EQ(v.email->text,
                  language == Language::Chinese ? "客服邮箱:help@sabre.example" : "Email:help@sabre.example");
        engine.world.DestroyImmediate(&v.view->GetNode());
    }
    // A fresh view is clicked before any channel answer arrives, so the click handlers must be in
    // place after the first frame.
    ViewNodes v = MakeView(engine.world);
    Frame();
    calls.clear();
    for (engine::Node* n : {v.policy, v.more, v.logout})
        n->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(calls, (Calls{{"YinSiZhengCe", ""}, {"ADShowMoreExciting", ""}, {"onLogout", ""}}));
    // Destroyed before the answer: nothing to update.
    engine.world.Destroy(&v.view->GetNode());
    Frame();
    receiver->callChannel(R"({"showMail":true})");
}

TEST_F(AdComponents, NoButtonViewAsksForTheIconAd) {
    Attach<AdShowNotBtnView>("Screen");
    Frame();
    EXPECT_EQ(calls, (Calls{{"showIconNavtive", "0_100"}}));
}

TEST_F(AdComponents, AdaptScreenMovesTheEdgesByTheSafeMargin) {
    struct Case {
        bool portrait;
        int safe;
        glm::vec2 offsetMin, offsetMax;
    };
    // A margin of 40 changes only the y of offsetMax in portrait, but in landscape the x of both
    // offsets, as 40 and -40.
    const Case cases[] = {
        {true, 0, {0, 0}, {0, 0}},
        {true, 40, {0, 0}, {0, 40}},
        {false, 0, {0, 0}, {0, 0}},
        {false, 40, {40, 0}, {-40, 0}},
    };
    for (const Case& c : cases) {
        engine::Node* node = engine.world.CreateNode("Form");
        auto* rect = node->AddComponent<engine::ui::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        // Offsets of 7 match no expected value, so a margin of 0 also has to overwrite them
        // instead of leaving them alone.
        rect->SetOffsetMin({7, 7});
        rect->SetOffsetMax({-7, -7});
        auto* adapt = node->AddComponent<AdaptScreen>();
        // Both fields are set before Frame(), when the component first runs and asks for the
        // channel data.
        adapt->formTransForm = rect;
        adapt->IsPortrait = c.portrait;
        Frame();
        receiver->callChannel(R"({"safeSize":)" + std::to_string(c.safe) + "}");
        EXPECT_EQ(rect->OffsetMin(), c.offsetMin) << c.portrait << " " << c.safe;
        EXPECT_EQ(rect->OffsetMax(), c.offsetMax) << c.portrait << " " << c.safe;
        // The margin is kept in hight for portrait and in width for landscape; the other one stays
        // 0.
        EXPECT_EQ(c.portrait ? adapt->hight : adapt->width, c.safe);
        EXPECT_EQ(c.portrait ? adapt->width : adapt->hight, 0);
        engine.world.DestroyImmediate(node);
    }
}

TEST_F(AdComponents, MaskViewStaysHidden) {
    engine::Node* view = engine.world.CreateNode("MaskView");
    QADMask* mask = Attach<QADMask>("Mask");
    mask->View = view;
    Frame();
    EXPECT_FALSE(view->ActiveSelf());
    // Shown again by hand, so that the next expectation tests abMask and not the hiding from the
    // first frame.
    view->SetActive(true);
    receiver->abMask("1");
    EXPECT_FALSE(view->ActiveSelf());
}

}  // namespace
