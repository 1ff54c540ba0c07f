/*
 * Checks both directions of the bridge between the game and its host: the command text that
 * ClientIdeSystem::Control sends, and how ClientIdeMessage handles the answers. Control sends a
 * command and may leave a callback waiting; a receiver method later parses the answer, stores its
 * values and calls back. Boolean, channel and image answers serve waiting requests in order, while
 * for videos only the latest request counts. The fixture supplies the engine world, the recorded
 * calls and the log. Later parts cover image decoding and fitting the canvas and camera to a
 * screen shape.
 */
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "channel/ClientIde.h"
#include "channel/ClientIdeSystem.h"

using channeltest::Bridge;

namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;

TEST_F(Bridge, ReceiverAnnouncesItselfAndASecondOneDestroysItself) {
    // The receiver sends this while the fixture is being set up, before the test body does
    // anything.
    EXPECT_EQ(calls, (Calls{{"onReady", ""}}));
    EXPECT_TRUE(log.Has("赋值自身instance"));
    EXPECT_TRUE(log.Has("<color=#005aff> ============== Cell: onReady , parame:  ============ </color>"));
    engine::Node* second = engine.world.CreateNode("Second");
    second->AddComponent<ClientIdeMessage>();
    EXPECT_TRUE(log.Has("销毁自身"));
    // The duplicate's node is removed by the end of this frame, and the first receiver must remain
    // the instance.
    Frame();
    EXPECT_EQ(engine.world.Find("Second"), nullptr);
    EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
    EXPECT_TRUE(engine.world.Find("ClientIdeMessage")->KeptAcrossLoads());
}

TEST_F(Bridge, SenderFormsAndTheirWireText) {
    calls.clear();
    ClientIdeSystem::Control("ADShowQuit");
    ClientIdeSystem::Control("ADShowNative", "101");
    // A true flag puts "Test" in front of the command name; without it the name goes out as
    // written.
    ClientIdeSystem::Control("ADShowNative", "103", true);
    ClientIdeSystem::Control("ADInterstitial", true);
    ClientIdeSystem::Control("onReqOperate", 2);
    ClientIdeSystem::Control(ClientIde::PlaySound, "bgm", true, 0.0f, 0.0f);
    // Arguments left out go out as true, 0 and 0, so the text still has its four parts joined by
    // underscores.
    ClientIdeSystem::Control(ClientIde::StopSound, "bgm");
    // With no clip name the first part is empty, which gives "_false_0_0".
    ClientIdeSystem::Control(ClientIde::SetMusic, false);
    ClientIdeSystem::Control(ClientIde::PlayMusic, std::string("m"), true, 1.5f, 20.0f);
    // Small and large numbers must go out as plain decimals: 1e-4 as 0.0001 and 1e5 as 100000,
    // with no exponent and no trailing zeros.
    ClientIdeSystem::Control(ClientIde::PlayMusic, std::string("m"), false, 1e-4f, 1e5f);
    EXPECT_EQ(calls, (Calls{{"ADShowQuit", ""},
                            {"ADShowNative", "101"},
                            {"TestADShowNative", "103"},
                            {"TestADInterstitial", ""},
                            {"onReqOperate", "2"},
                            {"PlaySound", "bgm_true_0_0"},
                            {"StopSound", "bgm_true_0_0"},
                            {"OpenMusic", "_false_0_0"},
                            {"PlayMusic", "m_true_1.5_20"},
                            {"PlayMusic", "m_false_0.0001_100000"}}));
    // Audio commands are not logged.
    EXPECT_FALSE(log.Has(
        "<color=#005aff> ============== Cell: PlaySound , parame: bgm_true_0_0 ============ </color>"));
    EXPECT_THROW(ClientIdeSystem::Control(9), std::out_of_range);
}

TEST_F(Bridge, VideoCallbacksTheLatestRequestAndEmptySuccessTexts) {
    std::vector<std::string> results;
    ClientIdeSystem::Control("ADShowVideo", "Draws", true,
                             [&](bool ok) { results.push_back(ok ? "a:ok" : "a:fail"); });
    EXPECT_EQ(calls.back(), (std::pair<std::string, std::string>{"TestADShowVideo", "Draws"}));
    EXPECT_TRUE(log.Has(
        "<color=#fbff00> ============== Cell: TestADShowVideo , parame: Draws ============ </color>"));
    // The request stays pending after the empty text, which is why the failure that follows can
    // still reach it.
    receiver->callMsg("");  // an empty success does not answer
    EXPECT_TRUE(results.empty());
    receiver->callFail("closed");
    EXPECT_EQ(results, (std::vector<std::string>{"a:fail"}));
    EXPECT_TRUE(log.Has("err：closed"));

    ClientIdeSystem::Control("ADShowVideo", "Random props",
                             [&](bool ok) { results.push_back(ok ? "b:ok" : "b:x"); });
    // Made while the previous request is still open and replaces it, so its callback never runs
    // and "done" answers only this one.
    ClientIdeSystem::Control("ADShowVideo", "Lucky bag rain",
                             [&](bool ok) { results.push_back(ok ? "c:ok" : "c:x"); });
    receiver->callMsg("done");
    receiver->callMsg("done");  // nothing pending any more
    EXPECT_EQ(results, (std::vector<std::string>{"a:fail", "c:ok"}));
    EXPECT_TRUE(log.Has("接收成功"));
}

TEST_F(Bridge, BooleanAnswersAreQueuedOnlyForShortcutCommands) {
    std::vector<bool> answers;
    ClientIdeSystem::Control("onHasShortcutInstalled", [&](bool b) { answers.push_back(b); });
    ClientIdeSystem::Control("onInstallShortcut", [&](bool b) { answers.push_back(b); });
    ClientIdeSystem::Control("onLogout", [&](bool b) { answers.push_back(b); });  // dropped
    receiver->callBool("true");
    // Only the exact text "true" counts as true, so this one still uses up a request but answers
    // false.
    receiver->callBool("True");  // case-sensitive here
    // The onLogout callback was never queued, so this third answer has nobody to serve and the
    // list stays at two.
    receiver->callBool("true");  // nothing left
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(Bridge, OneChannelAnswerServesOneRequestInOrder) {
    std::vector<std::string> served;
    ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj& c) { served.push_back("1:" + c.mail); });
    ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj& c) { served.push_back("2:" + c.mail); });
    // entrance is split at the underscores into one flag per part. "1" is no boolean word, so it
    // is logged and stored as false.
    receiver->callChannel(
        R"({"channelName":"vivo","mail":"a@b.c","showExit":true,"safeSize":40,"entrance":"true_FALSE_1"})");
    EXPECT_EQ(served, (std::vector<std::string>{"1:a@b.c"}));
    EXPECT_EQ(receiver->initChannel, Channel::vivo);
    EXPECT_TRUE(receiver->showExit);
    EXPECT_EQ(receiver->safeSize, 40);
    EXPECT_EQ(receiver->entranceArr, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log.Has("无法将字符串 '1' 转换为布尔值"));
    // An empty text keeps what was stored before and still serves the next request, which is why
    // the second callback sees the same mail.
    receiver->callChannel("");  // reuses the stored values
    EXPECT_EQ(served, (std::vector<std::string>{"1:a@b.c", "2:a@b.c"}));
    EXPECT_TRUE(log.Has("使用默认参数"));
    // Unlike the empty text, an empty object is parsed, and each key it lacks returns to its
    // default.
    receiver->callChannel("{}");  // no request waiting: only the values change
    EXPECT_EQ(receiver->initChannel, Channel::Null);
    EXPECT_EQ(receiver->platform, Platform::Null);
    EXPECT_TRUE(receiver->entranceArr.empty());
    EXPECT_FALSE(receiver->showExit);
}

TEST_F(Bridge, BadChannelAnswersStopAndServeNobody) {
    int served = 0;
    // This one request stays queued through all the bad answers below and is served only by the
    // first good one.
    ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj&) { ++served; });
    receiver->callChannel(R"({"channelName":"vivo","mail":"m","moreGames":"yes","showExit":true})");
    EXPECT_EQ(served, 0);
    EXPECT_EQ(receiver->mail, "m");    // read before the bad key
    EXPECT_FALSE(receiver->showExit);  // not reached
    receiver->callChannel(R"({"channelName":"nokia"})");
    receiver->callChannel("[1]");
    // safeSize must be a whole number, so 1.5 is refused like any other wrong type.
    receiver->callChannel(R"({"platform":"Pc","safeSize":1.5})");
    EXPECT_EQ(served, 0);
    // Integers outside 32 bits are of the wrong type, also those that would wrap back into range.
    // A bad key stops the handling: safeSize (read before AGE) falls back to 0 only when it is absent.
    struct Wide {
        const char* answer;
        int32_t safeSize;
    };
    // Cut down to 32 bits, the first three values would become -1, -16 and 0 and look valid. The
    // AGE values lie one past either end of the range; there safeSize is absent and has already
    // become 0 when AGE stops the handling.
    for (const Wide& c :
         {Wide{R"({"safeSize":18446744073709551615})", 7}, Wide{R"({"safeSize":18446744073709551600})", 7},
          Wide{R"({"safeSize":9223372036854775808})", 7}, Wide{R"({"AGE":2147483648})", 0},
          Wide{R"({"AGE":-2147483649})", 0}}) {
        // Both fields go back to 7 before each answer, so a field that was not written can be told
        // from one set to 0.
        receiver->safeSize = receiver->AGE = 7;
        receiver->callChannel(c.answer);
        EXPECT_EQ(served, 0) << c.answer;
        EXPECT_EQ(receiver->safeSize, c.safeSize) << c.answer;
        EXPECT_EQ(receiver->AGE, 7) << c.answer;
    }
    // The two limits of the 32-bit range are still accepted, and this good answer finally serves
    // the request made at the top.
    receiver->callChannel(R"({"safeSize":2147483647,"AGE":-2147483648})");
    EXPECT_EQ(served, 1);
    EXPECT_EQ(receiver->safeSize, INT32_MAX);
    EXPECT_EQ(receiver->AGE, INT32_MIN);
    ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj&) { ++served; });
    // An empty entrance is allowed and does not stop the handling.
    receiver->callChannel(R"({"platform":"Pc","entrance":""})");
    EXPECT_EQ(served, 2);
    EXPECT_EQ(receiver->platform, Platform::Pc);
}

TEST_F(Bridge, DeeplyNestedAnswersAreRefusedWithABoundedLogLine) {
    int served = 0;
    ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj&) { ++served; });
    // 300,000 nested arrays would exhaust the stack of a parser that recursed once per level
    // without a limit.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    receiver->callChannel(R"({"mail":)" + deep + "}");
    std::string wide = "[0";
    for (int i = 0; i < 50000; ++i)
        wide += ",0";
    // The array is flat but has 50,001 elements. It is refused because mail must be a string, and
    // its text must not end up whole in the log.
    receiver->callChannel(R"({"channelName":"vivo","mail":)" + wide + "]}");
    receiver->callChannel(R"({"moreGames":")" + std::string(100000, 'y') + "\"}");
    receiver->callNaviteData(R"({"code":200,"adList":[{"imgUrlList":)" + deep + "}]}");
    EXPECT_EQ(served, 0);
    // mail is absent from the "moreGames" answer, so it falls back to empty before the bad key is
    // reached.
    EXPECT_EQ(receiver->mail, "");  // the last answer stopped at "moreGames"
    EXPECT_TRUE(log.Has("原生加载失败"));
    // The answers run to hundreds of thousands of characters, so any line quoting one in full
    // would break this limit, which is counted in bytes.
    for (const auto& line : log.lines)
        EXPECT_LT(line.text.size(), 400u);
}

TEST_F(Bridge, PrivacyTextAndNativeAdsWithoutACard) {
    // Starts as "unset" so that a callback given an empty text can be told from one that never
    // ran.
    std::string text = "unset";
    ClientIdeSystem::Control("YinSiZhengCeVal", [&](const std::string& t) { text = t; });
    EXPECT_TRUE(log.Has(
        "<color=#fbff00> ============== Cell: YinSiZhengCeVal , parame: 隐私政策内容 ============ </color>"));
    receiver->callYSVal("");
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.Has("没有接收到参数"));
    receiver->callNaviteData("not json");
    EXPECT_TRUE(log.Has("原生加载失败"));
    // Well-formed, unlike the text before it, so handling gets past the parsing and ends at the
    // message asking for an ad card.
    receiver->callNaviteData(R"({"code":0,"adList":[{"adId":"x","creativeType":2}]})");
    EXPECT_TRUE(log.Has("请添加广告预制体"));
    receiver->callIconNaviteData("{");
    EXPECT_TRUE(log.Has("原生ICON加载失败"));
    receiver->hideIconNavite("");
    EXPECT_TRUE(log.Has("请添加ICON广告预制体"));
}

TEST_F(Bridge, InvocationsArriveThroughTheBridgeOnALaterFrame) {
    std::vector<bool> answers;
    ClientIdeSystem::Control("onHasShortcutInstalled", [&](bool b) { answers.push_back(b); });
    // Post only queues the call. The receiver runs it during Frame(), which is why the list is
    // still empty on the next line.
    NativeBridge::Instance().Post("callBool", "true");
    EXPECT_TRUE(answers.empty());
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // A name that matches no operation must pass through the frame without an exception.
    NativeBridge::Instance().Post("noSuchOperation", "");
    Frame();
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace

#include "engine/image/Base64.h"
#include "engine/image/Image.h"
#include "engine/image/PngWriter.h"
#include "engine/image/Sprite.h"

namespace {

TEST_F(Bridge, ImageAnswersDecodeOrFallBackToDefaults) {
    // The two default images differ, so the test can tell which one an index picks. Indices count
    // from 1: "2" gives second.
    auto first = engine::MakeSprite(std::make_shared<engine::Image>(1, 1));
    auto second = engine::MakeSprite(std::make_shared<engine::Image>(2, 2));
    receiver->customizeImgArr = {first, second};
    std::vector<std::shared_ptr<const engine::Sprite>> got;
    auto keep = [&](std::shared_ptr<const engine::Sprite> s) { got.push_back(std::move(s)); };
    // Naming the ImageCallback type selects the image form of Control.
    ClientIdeSystem::Control(
        "CustomizeImg", 2, ImageCallback([&](std::shared_ptr<const engine::Sprite> s) {
            EXPECT_FALSE(log.Has("没有自定义图片使用默认参数"));  // written after the callback
            keep(std::move(s));
        }));
    EXPECT_TRUE(
        log.Has("<color=#fbff11> ============== Cell: CustomizeImg , parame: 2 ============ </color>"));
    // An answer is an index, the separator "_QVR_" and the Base64 text of an image. With nothing
    // after the separator, the default image with that index is used.
    receiver->callImgArr("2_QVR_");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], second);
    EXPECT_TRUE(log.Has("没有自定义图片使用默认参数"));

    engine::Image picture(3, 2);
    auto png = engine::EncodePng(picture);
    // The encoder's result is dereferenced below, so the test cannot go on without it.
    ASSERT_TRUE(png);
    ClientIdeSystem::Control("CustomizeImg", "1", ImageCallback(keep));
    ClientIdeSystem::Control("CustomizeImg", "1", ImageCallback(keep));
    // Three requests wait at once, and the three answers below serve them in order as got[1] to
    // got[3].
    ClientIdeSystem::Control("CustomizeImg", "9", ImageCallback(keep));
    receiver->callImgArr("1_QVR_" + engine::Base64Encode(*png));
    receiver->callImgArr("1_QVR_bm90IGFuIGltYWdl");  // Base64 of text that is no image
    receiver->callImgArr("9_QVR_");                  // names no default image
    ASSERT_EQ(got.size(), 4u);
    ASSERT_TRUE(got[1]);
    EXPECT_EQ(got[1]->w, 3);
    EXPECT_EQ(got[1]->pivot, glm::vec2(0.5f));
    // Data that is present but cannot be decoded gives null, even though a default image 1 exists;
    // the defaults stand in only for empty data.
    EXPECT_EQ(got[2], nullptr);
    EXPECT_EQ(got[3], nullptr);
    // An index that is not a whole decimal names no image.
    for (const char* answer : {"2.5_QVR_", "2x_QVR_", "-1_QVR_", "18446744073709551617_QVR_"}) {
        // The last index is 2^64 + 1. A 64-bit conversion that wrapped would turn it into 1 and
        // return the first default image instead of none.
        ClientIdeSystem::Control("CustomizeImg", "2", ImageCallback(keep));
        receiver->callImgArr(answer);
        EXPECT_EQ(got.back(), nullptr) << answer;
    }
}

}  // namespace

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace {

TEST_F(Bridge, ScreenAdaptationPicksTheMatchAndWidensTheOrthographicView) {
    auto* scaler = engine.world.CreateNode("Canvas")->AddComponent<engine::ui::CanvasScaler>();
    engine::Node* cam = engine.world.CreateNode("Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // The camera's base view size, shared as a static value. The sizes expected below are worked
    // out from it.
    ClientIdeMessage::OldorthographicSize = 5.0f;
    // The design size is 1280 by 720, a ratio of 16:9 or about 1.78, against which each screen
    // ratio is compared.
    receiver->width = 1280;
    receiver->height = 720;
    receiver->AdjustCanvasScalers("720_1280");  // portrait: narrower than the design
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
    // The view grows by the design ratio over the screen ratio, so that the full design width
    // stays visible: 1.778 * 5 / 0.5625 is about 15.8.
    EXPECT_NEAR(camera->orthographicSize, (16.0f / 9.0f) * 5.0f / (9.0f / 16.0f), 1e-3);
    EXPECT_TRUE(log.Has("Canvas ReferenceResolution: (1280, 720)"));
    // 2400 by 1080 is a ratio of about 2.22, above 1.78. The same formula would give 4, so the
    // size is held at the base of 5.
    receiver->AdjustCanvasScalers("2400_1080");  // wider: fit the height, never less view
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    // Texts that are not two finite positive numbers: the screen is used instead, with a warning.
    receiver->AdjustCanvasScalers("");
    // The empty text takes the fallback to the screen, so its results serve as the expected values
    // for each malformed text below.
    const float screenMatch = scaler->matchWidthOrHeight;
    const float screenSize = camera->orthographicSize;
    // 1e39 is beyond the largest float, about 3.4e38. In the last text both numbers fit, but their
    // ratio of 1e-60 is too small for a float and becomes 0.
    for (const char* info : {"nonsense", "720x_1280", "720_1280y", "nan_1", "1_inf", "1e39_1", "0_5", "-5_5",
                             "_", "720_", "1e-30_1e30"}) {
        // Sets the portrait values again, so a text that was merely ignored would leave the camera
        // at about 15.8.
        receiver->AdjustCanvasScalers("720_1280");
        // Emptied so that the warning looked for below has to come from this text and not an
        // earlier one.
        log.lines.clear();
        receiver->AdjustCanvasScalers(info);
        EXPECT_EQ(scaler->matchWidthOrHeight, screenMatch) << info;
        EXPECT_EQ(camera->orthographicSize, screenSize) << info;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not width_height")) << info;
    }
    // The ratio is 2e-38, so the size would be 8.89 / 2e-38, about 4.4e38 and past the float
    // limit. The width match still applies, but the camera goes back to the base size.
    receiver->AdjustCanvasScalers("1_5e37");  // so narrow that the view size would overflow
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
    EXPECT_EQ(camera->orthographicSize, 5.0f);
}

}  // namespace
