/*
 * Tests the native ad cards end to end: Record builds a JSON record and parses it, a card shows
 * it, and the checks read the nodes, the log and the commands that reached the recording host.
 * Pictures come over real HTTP from a LocalAdServer on a temporary folder, so a card is shown
 * first and its pictures appear after Settle has delivered the downloads. The bridge and the
 * screen size are shared by the process, so the fixture's SetUp sets both again for each test.
 * Icon placement is also checked as pure arithmetic, and the server is asked with raw socket
 * requests.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ChannelTestSupport.h"
#include "channel/ADCanvasIconInfo.h"
#include "channel/ADCanvasInfo.h"
#include "channel/DesktopNativeHost.h"
#include "channel/LocalAdServer.h"
#include "channel/QOperateFunction.h"
#include "engine/core/Instantiate.h"
#include "engine/image/PngWriter.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/Loopback.h"

namespace {

using Json = nlohmann::json;
using Calls = std::vector<std::pair<std::string, std::string>>;

// A native ad record: one item, the given creative type and pictures; `extra` merges into the top.
QVRNaviteAdData Record(int creativeType, Json pictures, Json extra = Json::object()) {
    Json j = {{"code", 200},
              {"adList",
               {{{"adId", "ad-" + std::to_string(creativeType)},
                 {"title", "Title"},
                 {"source", "Source"},
                 {"clickBtnTxt", "Open"},
                 {"creativeType", creativeType},
                 {"imgUrlList", std::move(pictures)}}}},
              {"config", {{"closeBtnWidth", 50}, {"closeBtnHeight", 30}}}};
    // A merge patch joins objects key by key but replaces arrays whole. A config of just closePosX
    // keeps the width 50 and height 30 from above, while an adList in extra throws away the
    // default item with its title, source and pictures.
    j.merge_patch(extra);
    auto parsed = ParseNativeAdData(j.dump());
    EXPECT_TRUE(parsed);
    return parsed ? *parsed : QVRNaviteAdData{};
}

struct AdCards : ::testing::Test {
    Calls calls;
    channeltest::LogLines log;
    // Members are destroyed in reverse order: the server goes before its folder object, and the
    // engine goes while the log and calls still exist.
    testsupport::ScopedTempDir dir{"adcards"};
    engine::Engine engine;
    engine::HttpClient& http = engine.AddSystem(std::make_unique<engine::HttpClient>());
    std::unique_ptr<LocalAdServer> server;
    ADCanvasInfo* card = nullptr;
    ADCanvasIconInfo* icon = nullptr;

    void SetUp() override {
        engine::Screen::SetSize({1280, 720});
        NativeBridge::Instance().Reset();
        NativeBridge::Instance().SetHost(std::make_unique<channeltest::RecordingHost>(&calls));
        ASSERT_TRUE(engine::SavePng(engine::Image(8, 4), dir.path / "Pic.png"));
        server = std::make_unique<LocalAdServer>(dir.path);
        ASSERT_TRUE(server->Running());
        auto cards = engine.resources.LoadTemplate("UI/NativeAdCards");
        ASSERT_TRUE(cards);
        engine::Instantiate(*cards);
        card = dynamic_cast<ADCanvasInfo*>(FindNativeAdCard(false));
        icon = dynamic_cast<ADCanvasIconInfo*>(FindNativeAdCard(true));
        ASSERT_TRUE(card && icon);
        Frame();
    }
    void TearDown() override { NativeBridge::Instance().Reset(); }
    void Frame() { engine.RunFrame(1.0 / 60); }
    // Every download delivered; waits for the transfers, never for a time.
    void Settle() {
        ASSERT_TRUE(nettest::DeliverUntil(http, [&] { return http.PendingCount() == 0; }));
    }
    std::string Url(const char* name) const { return server->Url(name); }
    static bool Active(const engine::Handle<engine::Node>& n) { return n && n->ActiveSelf(); }
    static bool HasPicture(const engine::Handle<engine::ui::Image>& i) { return i && i->sprite != nullptr; }
    static engine::ui::RectTransform& Rect(const engine::Handle<engine::Node>& n) {
        return *n->GetComponent<engine::ui::RectTransform>();
    }
};

TEST_F(AdCards, TheCreativeTypeChoosesTheLayoutOrKeepsTheCardHidden) {
    // Types 5 and 99 show text only, 5 even without a picture. Types 2, 6 and 8 stay hidden when
    // their list is empty or holds just an empty address, while 7 shows its small layout even with
    // an empty address.
    struct Row {
        int creativeType;
        Json pictures;
        bool shown;
        const char* layout;  // the one layout group shown, or null for text only
    };
    const std::string u = Url("Pic.png");
    const Row rows[] = {
        {5, Json::array(), true, nullptr},
        {99, Json::array({u}), true, nullptr},
        {2, Json::array({""}), false, nullptr},
        {104, Json::array({u}), true, "AdImageGroup"},
        {6, Json::array({""}), false, nullptr},
        {109, Json::array({u}), true, "AdVideoGroup"},
        {7, Json::array({""}), true, "AdSmallGroup"},
        {8, Json::array(), false, nullptr},
        {108, Json::array({u, u, u}), true, "AdThreeGroup"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.creativeType);
        // Each row starts from a hidden card, so a visible one can only come from this row's
        // record. Calls are cleared afterwards so that just the show's own report is compared.
        card->onCallNativeClose();
        calls.clear();
        card->showNativeAD(Record(row.creativeType, row.pictures));
        EXPECT_EQ(Active(card->elements.NativeAd), row.shown);
        const std::pair<const char*, const engine::Handle<engine::Node>*> groups[] = {
            {"AdImageGroup", &card->elements.AdImageGroup},
            {"AdVideoGroup", &card->elements.AdVideoGroup},
            {"AdSmallGroup", &card->elements.AdSmallGroup},
            {"AdThreeGroup", &card->elements.AdThreeGroup}};
        for (const auto& [name, group] : groups) {
            // For a text-only row the null layout makes the expected value false for all four
            // groups. The test for null has to come first, since a std::string may not be built
            // from a null pointer.
            EXPECT_EQ(Active(*group), row.layout && std::string(row.layout) == name) << name;
        }
        // Exactly one report for a shown card and none for a hidden one: the row for 104 expects
        // reportAdShow with ad-104, the row for 2 expects an empty list.
        EXPECT_EQ(calls,
                  (row.shown ? Calls{{"reportAdShow", "ad-" + std::to_string(row.creativeType)}} : Calls{}));
    }
    // The whole record of the first row is logged as JSON with its keys in alphabetical order.
    // Fields that Record leaves out appear with their defaults, such as an empty desc,
    // interactionType 0 and closePosX 0.
    EXPECT_TRUE(
        log.Has("{\"adList\":[{\"adId\":\"ad-5\",\"clickBtnTxt\":\"Open\",\"creativeType\":5,"
                "\"desc\":\"\",\"icon\":\"\",\"imgUrlList\":[],\"interactionType\":0,\"logoUrl\":\"\","
                "\"source\":\"Source\",\"title\":\"Title\",\"videoRatio\":[],\"videoUrlList\":[]}],"
                "\"code\":200,\"config\":{\"closeBgBtn\":false,\"closeBtnHeight\":30,\"closeBtnWidth\":50,"
                "\"closePosX\":0,\"closePosY\":0,\"isTest\":false,\"isTextBtn\":false},\"icon\":{"
                "\"horizontal\":\"\",\"horizontal_num\":0,\"type\":0,\"vertical\":\"\",\"vertical_num\":0}}"
                "=================>>>>>>>>>>>"));
    Settle();
}

TEST_F(AdCards, ARecordWithACodeOtherThan200ShowsAndReportsNothing) {
    calls.clear();
    card->showNativeAD(Record(5, Json::array(), {{"code", 500}}));
    EXPECT_FALSE(Active(card->elements.NativeAd));
    EXPECT_EQ(card->elements.AdTitle->GetText(), "");
    // No ad was shown yet, so clicks and downloads have nothing to report.
    card->clickNativeBtn();
    card->onNativeDownload();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Has("点击广告") && log.Has("点击下载按钮"));
}

TEST_F(AdCards, ARefusedAdTakesTheLastOneOffTheScreen) {
    // Three ways to be refused: a wrong code, a picture type whose one address is empty, and a
    // list without ads. The last one works because the patch replaces the default item with the
    // empty array.
    const std::pair<const char*, QVRNaviteAdData> refused[] = {
        {"code 500", Record(5, Json::array(), {{"code", 500}})},
        {"no picture address", Record(2, Json::array({""}))},
        {"no ads", Record(5, Json::array(), {{"adList", Json::array()}})},
    };
    for (const auto& [name, record] : refused) {
        SCOPED_TRACE(name);
        // Its text area counts as a click, so a tap anywhere on it would report.
        QVRNaviteAdData shown = Record(
            5, Json::array(),
            {{"adList", {{{"adId", "shown"}, {"creativeType", 5}}}}, {"config", {{"isTextBtn", true}}}});
        card->showNativeAD(shown);
        icon->showNativeAD(shown);
        // Both cards must be visible first, or the checks for hidden ones below would pass without
        // the refused record doing anything.
        ASSERT_TRUE(Active(card->elements.NativeAd));
        ASSERT_TRUE(Active(icon->Icon_NativeGroup));
        calls.clear();
        card->showNativeAD(record);
        icon->showNativeAD(record);
        EXPECT_FALSE(Active(card->elements.NativeAd));
        EXPECT_FALSE(Active(icon->Icon_NativeGroup));
        // A tap on what was on screen reaches nothing.
        card->AdBtn->GetComponent<engine::ui::Button>()->Click();
        card->elements.AdTextGroup->GetComponent<engine::ui::Button>()->Click();
        icon->elements.AdTextGroup->GetComponent<engine::ui::Button>()->Click();
        EXPECT_EQ(calls, Calls{});
    }
}

TEST_F(AdCards, TextsAndTheCloseButtonComeFromTheRecord) {
    for (bool isTest : {true, false}) {
        card->showNativeAD(Record(5, Json::array(),
                                  {{"config", {{"closePosX", 10}, {"closePosY", 20}, {"isTest", isTest}}}}));
        engine::ui::RectTransform& close = Rect(card->elements.AdCloseBtn);
        EXPECT_EQ(close.AnchoredPosition(), glm::vec2(10, -20));  // 20 below its anchor
        EXPECT_EQ(close.SizeDelta(), glm::vec2(50, 30));
        EXPECT_EQ(card->elements.AdCloseBtn->GetComponent<engine::ui::Image>()->color,
                  glm::vec4(0, 1, 1, isTest ? 1 : 0));
    }
    EXPECT_EQ(card->elements.AdTitle->GetText(), "Title");
    EXPECT_EQ(card->elements.AdSourceText->GetText(), "Source");
    EXPECT_EQ(card->AdBtnText->GetText(), "Open");
    card->onCallNativeClose();
    EXPECT_EQ(card->AdBtnText->GetText(), "");
    EXPECT_EQ(card->elements.AdTitle->GetText(), "");
}

TEST_F(AdCards, TheCloseAreaAndTheTextAreaCountAsClicksOnlyWhenTheRecordSaysSo) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        // The two flags are always opposite, so each pass proves that an area reads its own flag:
        // with closeBgBtn true the close area reports ad-5 and the text area stays silent, and the
        // other way round.
        card->showNativeAD(
            Record(5, Json::array(), {{"config", {{"closeBgBtn", flag}, {"isTextBtn", !flag}}}}));
        calls.clear();
        card->clickNativeCloseBg();
        EXPECT_EQ(calls, (flag ? Calls{{"reportAdClick", "ad-5"}} : Calls{}));
        calls.clear();
        card->clickNativeTextGroup();
        EXPECT_EQ(calls, (!flag ? Calls{{"reportAdClick", "ad-5"}} : Calls{}));
    }
}

TEST_F(AdCards, ClosingHidesTheCardAndLateReportsStillNameTheAd) {
    card->showNativeAD(Record(5, Json::array()));
    calls.clear();
    card->onNativeClose();
    EXPECT_FALSE(Active(card->elements.NativeAd));
    // Hiding the card does not forget its ad: a click or download that arrives after the close
    // still carries ad-5, unlike the same calls before the first show, which report nothing.
    card->clickNativeBtn();
    card->onNativeDownload();
    EXPECT_EQ(calls,
              (Calls{{"reportAdclose", "ad-5"}, {"reportAdClick", "ad-5"}, {"startDownload", "ad-5"}}));

    card->showNativeAD(Record(5, Json::array()));
    calls.clear();
    card->onCallNativeClose();  // the native layer closed it: no report back
    EXPECT_FALSE(Active(card->elements.NativeAd));
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdCards, PicturesArriveAfterTheCardIsShownAndAFailedOneStaysEmpty) {
    card->showNativeAD(Record(2, Json::array({Url("Pic.png")})));
    EXPECT_TRUE(Active(card->elements.NativeAd));
    EXPECT_FALSE(HasPicture(card->elements.AdImage));
    Settle();
    ASSERT_TRUE(HasPicture(card->elements.AdImage));
    EXPECT_EQ(card->elements.AdImage->sprite->pivot, glm::vec2(0, 0));
    EXPECT_EQ(card->elements.AdImage->sprite->image->Width(), 8);
    EXPECT_TRUE(log.Has("图片加载完成"));

    // AdImage still holds the first picture at this point. It must be empty afterwards, so showing
    // a record has to drop the old sprite even when the new download ends in a 404.
    card->showNativeAD(Record(2, Json::array({Url("Missing.png")})));
    Settle();
    EXPECT_TRUE(Active(card->elements.NativeAd));
    EXPECT_FALSE(HasPicture(card->elements.AdImage));
    EXPECT_TRUE(log.Contains("404"));
    EXPECT_TRUE(log.Contains("-----------------"));

    // Three pictures: the first also goes into the group's own background.
    card->showNativeAD(Record(8, Json::array({Url("Pic.png"), Url("Missing.png"), Url("Pic.png")})));
    // The results are placed by their position in the list: the missing second picture leaves slot
    // 1 empty and does not move the third one up.
    Settle();
    EXPECT_NE(card->elements.AdThreeGroup->GetComponent<engine::ui::Image>()->sprite, nullptr);
    const auto& three = card->elements.AdThreeImages;
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ((std::vector<bool>{HasPicture(three[0]), HasPicture(three[1]), HasPicture(three[2])}),
              (std::vector<bool>{true, false, true}));
}

TEST_F(AdCards, APictureOfAnEarlierAdDoesNotLandOnTheNextOne) {
    card->showNativeAD(Record(2, Json::array({Url("Pic.png")})));
    card->showNativeAD(Record(5, Json::array()));  // before the first picture came
    // The download of the first record still completes here. Its result has to be discarded, since
    // the second record has no pictures and must not inherit that of the first.
    Settle();
    EXPECT_FALSE(HasPicture(card->elements.AdImage));
}

TEST_F(AdCards, TheFullCardFitsItsScalerToTheScreenShape) {
    auto* scaler = card->GetNode().GetComponent<engine::ui::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1024, 576));
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
    engine::Screen::SetSize({720, 1280});
    // Called by hand to fit the scaler again after the size change.
    card->Start();
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(576, 1024));
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

// PlaceIcon returns an anchor in fractions of the screen and the offset of the element's centre
// from it. At a named edge the offset is half the element plus the given distance, counted
// inwards: right with 30 gives -(100 / 2 + 30) = -80, top with 5 gives -(60 / 2 + 5) = -35. An
// empty name or "middle" anchors at 0.5 and uses the number as it is, so -20 stays -20.
TEST(IconPlacement, EdgesOffsetsAndTheScreenClamp) {
    struct Row {
        const char* horizontal;
        const char* vertical;
        int h, v;
        glm::vec2 screen, anchor, position;
    };
    const glm::vec2 size{100, 60}, wide{1280, 720}, tall{332, 720};
    // The clamp keeps the centre at least half the element away from each side. On the wide screen
    // left with 5000 stops at 1280 - 50 = 1230, and right with -5000, which would put the centre
    // 4950 past the edge, stops at -50. From the middle of the tall screen the limits are 332 / 2
    // - 50 = 116 and 720 / 2 - 30 = 330. In the last row 100 does not fit into 80, so the centre
    // goes to 80 / 2 = 40.
    const Row rows[] = {
        {"right", "", 30, 0, wide, {1, 0.5f}, {-80, 0}},
        {"left", "top", 10, 5, wide, {0, 1}, {60, -35}},
        {"middle", "bottom", -20, 4, wide, {0.5f, 0}, {-20, 34}},
        // Pushed past an edge, the element stops with that edge on the screen's.
        {"left", "", 5000, 0, wide, {0, 0.5f}, {1230, 0}},
        {"", "bottom", 0, -9000, wide, {0.5f, 0}, {0, 30}},
        {"", "", 0, -5000, wide, {0.5f, 0.5f}, {0, -330}},
        {"right", "top", -5000, -5000, wide, {1, 1}, {-50, -30}},
        {"", "", 5000, 5000, tall, {0.5f, 0.5f}, {116, 330}},
        {"left", "bottom", -5000, 0, tall, {0, 0}, {50, 30}},
        // Wider than the screen: centred.
        {"left", "", 0, 0, {80, 720}, {0, 0.5f}, {40, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.horizontal) + "/" + r.vertical + " " + std::to_string(r.h) + "," +
                     std::to_string(r.v));
        QVRIconAd ad;
        ad.horizontal = r.horizontal;
        ad.vertical = r.vertical;
        ad.horizontal_num = r.h;
        ad.vertical_num = r.v;
        IconPlacement p = PlaceIcon(size, ad, r.screen);
        EXPECT_EQ(p.anchor, r.anchor);
        EXPECT_EQ(p.position, r.position);
    }
}

TEST_F(AdCards, TheIconCardStaysOnEveryScreenShape) {
    const glm::ivec2 screens[] = {{1280, 720}, {1024, 768}, {720, 1560}};
    const std::pair<const char*, const char*> edges[] = {{"left", "top"}, {"right", "bottom"}, {"", ""}};
    for (const glm::ivec2 screen : screens) {
        engine::Screen::SetSize(screen);
        Frame();
        for (const auto& [horizontal, vertical] : edges) {
            for (int type : {1, 2}) {
                // Far beyond each side, so the position comes from the clamp in both directions.
                for (int far : {-5000, 5000}) {
                    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + " " +
                                 horizontal + "/" + vertical + " type " + std::to_string(type) + " at " +
                                 std::to_string(far));
                    icon->showNativeAD(Record(5, Json::array({Url("Pic.png")}),
                                              {{"icon",
                                                {{"type", type},
                                                 {"horizontal", horizontal},
                                                 {"vertical", vertical},
                                                 {"horizontal_num", far},
                                                 {"vertical_num", far}}}}));
                    Frame();
                    const auto& shown = type == 2 ? icon->Icon_miniAD : icon->elements.NativeAd;
                    ASSERT_TRUE(Active(shown));
                    const auto inner = Rect(shown).WorldCorners();
                    const auto outer =
                        icon->GetNode().GetComponent<engine::ui::RectTransform>()->WorldCorners();
                    // Corner 0 holds the smaller coordinates and corner 2 the larger ones, for x
                    // and then y. The 0.01 allows for float rounding in the transforms.
                    for (int axis = 0; axis < 2; ++axis) {
                        EXPECT_GE(inner[0][axis], outer[0][axis] - 0.01f) << axis;
                        EXPECT_LE(inner[2][axis], outer[2][axis] + 0.01f) << axis;
                    }
                }
            }
        }
    }
    Settle();
}

TEST_F(AdCards, TheIconCardShowsAMiniPictureOrACardAtItsEdge) {
    calls.clear();
    // The patch replaces the item, so Missing.png is gone and the one listed picture is x.png,
    // which is not in the served folder. A picture on the mini image can therefore only have come
    // from the item's own icon address.
    QVRNaviteAdData mini = Record(
        2, Json::array({Url("Missing.png")}),
        {{"adList",
          {{{"adId", "m"}, {"icon", Url("Pic.png")}, {"creativeType", 2}, {"imgUrlList", {Url("x.png")}}}}},
         {"icon", {{"type", 2}, {"horizontal", "right"}, {"vertical", "top"}, {"horizontal_num", 30}}},
         {"config", {{"closePosX", 4}, {"closePosY", 6}}}});
    icon->showNativeAD(Record(5, Json::array()));  // a card first: the mini picture replaces it
    calls.clear();
    icon->showNativeAD(mini);
    EXPECT_TRUE(Active(icon->Icon_NativeGroup));
    EXPECT_TRUE(Active(icon->Icon_miniAD));
    EXPECT_FALSE(Active(icon->elements.NativeAd));
    EXPECT_EQ(Rect(icon->Icon_miniAD).anchorMin, glm::vec2(1, 1));
    // The same rule as in PlaceIcon: right anchors at 1 and moves the centre left by half the
    // width plus 30.
    EXPECT_EQ(Rect(icon->Icon_miniAD).AnchoredPosition().x, -(Rect(icon->Icon_miniAD).Size().x / 2 + 30));
    EXPECT_EQ(Rect(icon->Icon_miniAdCloseBtn).AnchoredPosition(), glm::vec2(4, -6));
    EXPECT_EQ(calls, (Calls{{"icon_reportAdShow", "m"}}));
    Settle();
    EXPECT_TRUE(HasPicture(icon->Icon_miniAdImage));  // the item's icon comes before its pictures

    icon->showNativeAD(Record(5, Json::array(), {{"icon", {{"type", 1}, {"horizontal", "left"}}}}));
    EXPECT_FALSE(Active(icon->Icon_miniAD));
    EXPECT_FALSE(HasPicture(icon->Icon_miniAdImage));
    EXPECT_TRUE(Active(icon->elements.NativeAd));
    EXPECT_EQ(Rect(icon->elements.NativeAd).anchorMin.x, 0.0f);

    calls.clear();
    icon->clickNativeBtn();
    icon->onNativeClose();
    EXPECT_FALSE(Active(icon->Icon_NativeGroup));
    // Closing hides the group but leaves it usable: setIconShow brings it back, and the call list
    // below shows that this reports nothing.
    icon->setIconShow(true);
    EXPECT_TRUE(Active(icon->Icon_NativeGroup));
    EXPECT_EQ(calls, (Calls{{"icon_reportAdClick", "ad-5"}, {"icon_reportAdclose", "ad-5"}}));
}

TEST_F(AdCards, TheReceiverFindsTheCardsOfTheTemplate) {
    auto* receiver = engine.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    // Records this small are enough: fields left out do not stop the show. The receiver gets no
    // pointer to a card, so it has to find the two from the template itself.
    receiver->callNaviteData(R"({"code":200,"adList":[{"adId":"r","creativeType":5}]})");
    receiver->callIconNaviteData(
        R"({"code":200,"adList":[{"adId":"i","creativeType":5}],"icon":{"type":1}})");
    EXPECT_TRUE(Active(card->elements.NativeAd));
    EXPECT_TRUE(Active(icon->Icon_NativeGroup));
    receiver->hideNavite("");
    receiver->IconSetActive("false");
    EXPECT_FALSE(Active(card->elements.NativeAd));
    EXPECT_FALSE(Active(icon->Icon_NativeGroup));
}

TEST_F(AdCards, DesktopKeysDeliverSampleAdsAndOperations) {
    auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>(engine.time));
    // Takes the place of the recording host, so from here on the commands no longer land in calls.
    NativeBridge::Instance().SetHost(std::make_unique<DesktopNativeHost>());
    engine.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    auto* operate = engine.world.CreateNode("Operate")->AddComponent<QOperateFunction>();
    operate->LBR = "Channel/Toast";
    Frame();  // the receiver delivers from its first update on
    // F6 delivers a big-picture ad whose picture the host's own server sends.
    input.InjectKeyDown("F6");
    // The loop ends as soon as the card is visible and gives up after ten frames, so the test does
    // not depend on the exact frame of the delivery.
    for (int i = 0; i < 10 && !Active(card->elements.NativeAd); ++i)
        Frame();
    ASSERT_TRUE(Active(card->elements.NativeAd));
    EXPECT_TRUE(Active(card->elements.AdImageGroup));
    Settle();
    EXPECT_TRUE(HasPicture(card->elements.AdImage));

    input.InjectKeyUp("F6");
    input.InjectKeyDown("F7");
    for (int i = 0; i < 10 && !Active(icon->Icon_NativeGroup); ++i)
        Frame();
    EXPECT_TRUE(Active(icon->Icon_miniAD));

    input.InjectKeyUp("F7");
    input.InjectKeyDown("F8");
    // A child under the operation's node is the sign that F8 was handled.
    for (int i = 0; i < 10 && operate->GetNode().Children().empty(); ++i)
        Frame();
    EXPECT_FALSE(operate->GetNode().Children().empty());
    EXPECT_TRUE(log.Has("福袋雨事件处理"));
    Settle();
    NativeBridge::Instance().Reset();  // the host's views go before the engine
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete on return;
    // binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
}

// Raw requests: an HTTP client would tidy "/../" away before sending.
std::string Ask(int port, const std::string& request) {
    const int fd = testsupport::ConnectLoopback(port);
    if (fd < 0) return "no connection";
    // With MSG_NOSIGNAL a connection closed by the server gives an error return instead of a
    // SIGPIPE that would end the test process.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    // Data arrives in pieces of any size, so they are joined until recv returns 0 for a closed
    // connection or -1 for an error. A server that kept the connection open would block this loop.
    char buffer[4096];
    // The server closes the connection after its answer.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    close(fd);
    return answer;
}

TEST(LocalAdServer, ServesFilesOfItsFolderAndNothingElse) {
    testsupport::ScopedTempDir dir("adserver");
    std::filesystem::create_directories(dir.path / "ads");
    WriteFile(dir.path / "ads" / "Pic.png", "picture bytes");
    WriteFile(dir.path / "secret.txt", "secret");
    // The name lies inside the served folder but its target does not, so the server has to look at
    // where the link leads.
    std::filesystem::create_symlink(dir.path / "secret.txt", dir.path / "ads" / "Link.png");
    LocalAdServer server(dir.path / "ads");
    ASSERT_TRUE(server.Running());
    EXPECT_EQ(server.Url("Pic.png"), "http://127.0.0.1:" + std::to_string(server.Port()) + "/Pic.png");

    const std::string ok = Ask(server.Port(), "GET /Pic.png HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(ok.starts_with("HTTP/1.1 200 OK\r\n")) << ok;
    EXPECT_TRUE(ok.ends_with("\r\n\r\npicture bytes"));
    EXPECT_NE(ok.find("Content-Type: image/png"), std::string::npos);

    // The rows with 403 are an empty path, a name that begins with a dot, and paths with a folder
    // in them, even ads/Pic.png, as the server's root is ads already. A plain name without a file
    // to serve, the link included, gives 404, and POST gives 405.
    const std::pair<const char*, const char*> refused[] = {
        {"GET /../secret.txt HTTP/1.1", "403"},
        {"GET /%2e%2e/secret.txt HTTP/1.1", "403"},
        {"GET /ads/Pic.png HTTP/1.1", "403"},
        {"GET /.hidden HTTP/1.1", "403"},
        {"GET / HTTP/1.1", "403"},
        {"GET /Link.png HTTP/1.1", "404"},
        {"GET /Missing.png HTTP/1.1", "404"},
        {"POST /Pic.png HTTP/1.1", "405"},
    };
    for (const auto& [line, status] : refused) {
        const std::string answer = Ask(server.Port(), std::string(line) + "\r\n\r\n");
        EXPECT_TRUE(answer.starts_with(std::string("HTTP/1.1 ") + status)) << line << ": " << answer;
        // Some of the requested paths contain this word too, so an error answer may not repeat the
        // path either.
        EXPECT_EQ(answer.find("secret"), std::string::npos) << line;
    }
    // Through the game's own HTTP client as well.
    engine::HttpClient http;
    engine::HttpResult result;
    // The callback writes into a local variable, so the wait below must end with nothing pending.
    http.Get(server.Url("Pic.png"), {}, nullptr, [&](engine::HttpResult r) { result = std::move(r); });
    ASSERT_TRUE(nettest::DeliverUntil(http, [&] { return http.PendingCount() == 0; }));
    EXPECT_EQ(std::string(result.body.begin(), result.body.end()), "picture bytes");
}

}  // namespace
