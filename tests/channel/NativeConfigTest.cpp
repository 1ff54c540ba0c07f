/*
 * Checks the configuration text that tells ScriptNativeHost how to answer, then runs that host
 * behind the bridge. The reader takes either a script object or a bare channel record, and reports
 * the first thing it cannot accept through an error string. In the host test, commands go out
 * through ClientIdeSystem::Control and the answers come back to its callbacks as frames run.
 */
#include "channel/NativeConfig.h"

#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "channel/ScriptNativeHost.h"

namespace {

TEST(NativeConfig, ReadsAScriptConfigurationOrABareChannelRecord) {
    std::string error;
    auto script =
        ReadNativeConfig(R"({"channel": {"channelName": "vivo"}, "video": "fail", "videoDelayFrames": 3,
                                       "privacyText": "p", "shortcutInstalled": true})",
                         error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->channel["channelName"], "vivo");
    EXPECT_EQ(script->video, "fail");
    EXPECT_EQ(script->videoDelayFrames, 3);
    EXPECT_EQ(script->privacyText, "p");
    EXPECT_EQ(script->shortcutInstalled, true);

    // The record's own values are the receiver's to judge, as a native answer's would be.
    auto bare = ReadNativeConfig(R"({"channelName": "oppo", "safeSize": "wide"})", error);
    ASSERT_TRUE(bare) << error;
    // A bare record becomes the channel as a whole, with no check of its values; safeSize stays
    // the text "wide".
    EXPECT_EQ(bare->channel["safeSize"], "wide");
    EXPECT_EQ(bare->video, "never");

    auto empty = ReadNativeConfig("{}", error);
    ASSERT_TRUE(empty) << error;
    // A null channel and an empty privacyText mean that the key was not given, which the host test
    // below relies on for silence.
    EXPECT_TRUE(empty->channel.is_null());
    EXPECT_FALSE(empty->privacyText);
}

TEST(NativeConfig, RefusesUnknownKeysAndWrongTypesNamingThem) {
    struct Case {
        std::string text;
        std::string named;
    };
    // The delay must be a whole number of at least 1, and video must be one of the known words.
    // Misspelled keys are refused in both forms, and so is mixing them: beside a channel key,
    // channelName counts as unknown.
    const std::vector<Case> cases = {
        {R"({"videoDelayFrames": "2"})", "videoDelayFrames"},
        {R"({"videoDelayFrames": 0})", "videoDelayFrames"},
        {R"({"videoDelayFrames": 1.5})", "videoDelayFrames"},
        {R"({"videoDelayFrames": 18446744073709551615})", "videoDelayFrames"},
        {R"({"video": true})", "video"},
        {R"({"video": "sucess"})", "video"},
        {R"({"privacyText": 5})", "privacyText"},
        {R"({"shortcutInstalled": "yes"})", "shortcutInstalled"},
        {R"({"channel": [1]})", "channel"},
        {R"({"vidoe": "success"})", "vidoe"},
        {R"({"channelName": "vivo", "mial": ""})", "mial"},
        {R"({"channel": {}, "channelName": "vivo"})", "channelName"},
        {"[1]", "object"},
        {"{\"video\": ", "JSON"},
        {R"({"channel": {"mail": )" + std::string(300000, '[') + std::string(300000, ']') + "}}", "deeper"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadNativeConfig(c.text, error)) << c.text.substr(0, 60);
        // The message has to contain the key at fault, or for broken text a word such as JSON or
        // deeper.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // The bound keeps an error from quoting its input in full, which matters for the deeply
        // nested case.
        EXPECT_LT(error.size(), 300u);
    }
}

using ScriptHost = channeltest::Bridge;

TEST_F(ScriptHost, AnswersAVideoAfterItsDelayAndStaysSilentWithoutAKey) {
    std::string error;
    auto config =
        ReadNativeConfig(R"({"video": "success", "videoDelayFrames": 3, "privacyText": "p"})", error);
    ASSERT_TRUE(config) << error;
    // Takes the place of the recording host from SetUp and takes over the configuration, so config
    // must not be read after this.
    NativeBridge::Instance().SetHost(std::make_unique<ScriptNativeHost>(std::move(*config)));
    // The callbacks append here in the order of arrival, so the list shows both which answers came
    // and when.
    std::vector<std::string> answers;
    ClientIdeSystem::Control("ADShowVideo", "Draws",
                             [&](bool ok) { answers.push_back(ok ? "video" : "fail"); });
    ClientIdeSystem::Control("YinSiZhengCeVal", [&](const std::string& text) { answers.push_back(text); });
    ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj&) { answers.push_back("channel"); });
    ClientIdeSystem::Control("onHasShortcutInstalled", [&](bool) { answers.push_back("shortcut"); });
    Frame();
    Frame();
    // The privacy text has no delay and is there within two frames, while the video with its delay
    // of 3 is still to come.
    EXPECT_EQ(answers, (std::vector<std::string>{"p"}));
    Frame();
    Frame();
    // Two more frames take the count to four, past the delay, and the video answers with success
    // exactly once.
    EXPECT_EQ(answers, (std::vector<std::string>{"p", "video"}));
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(answers.size(), 2u);  // no channel or shortcut key: never answered
}

}  // namespace
