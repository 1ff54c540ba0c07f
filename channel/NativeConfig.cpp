#include "channel/NativeConfig.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "channel/JsonValues.h"
#include "engine/core/JsonRead.h"

namespace {

using Json = nlohmann::json;

// Keep in step with the branches in ReadNativeConfig: a key listed only here is reported as
// unknown, and one with only a branch does not mark the text as settings.
constexpr std::array<std::string_view, 5> ConfigKeys = {"channel", "video", "videoDelayFrames", "privacyText",
                                                        "shortcutInstalled"};
constexpr std::array<std::string_view, 15> ChannelKeys = {
    "channelName", "mail",     "moreGames",  "ysclBtn",   "showMail",
    "showAdIcon",  "showExit", "showLogout", "platform",  "showSideCard",
    "safeSize",    "entrance", "SCIauthor",  "SCInumber", "AGE"};

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Wrong(const std::string& key, const char* expected, const Json& got) {
    return "\"" + key + "\" must be " + expected + ", got " + JsonBrief(got);
}

}  // namespace

std::optional<NativeConfig> ReadNativeConfig(std::string_view text, std::string& error) {
    std::optional<Json> parsed = engine::ReadJson(text, error);
    if (!parsed) {
        // The parser's message is both read and replaced here, cut to about 200 bytes.
        error = "not JSON: " + BriefText(error, 200);
        return std::nullopt;
    }
    if (!parsed->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Json& j = *parsed;
    NativeConfig config;
    // One settings key is enough to rule out a bare record, so {"video": "fail", "mail": "x"}
    // fails on "mail". An empty object has none and counts as bare.
    const bool bareRecord = std::none_of(j.items().begin(), j.items().end(),
                                         [](const auto& item) { return OneOf(ConfigKeys, item.key()); });
    if (bareRecord) {
        for (const auto& item : j.items()) {
            if (!OneOf(ChannelKeys, item.key())) {
                error = "unknown key \"" + BriefText(item.key()) + "\"";
                return std::nullopt;
            }
        }
        // An empty object leaves the channel at its default. The record is moved only after all
        // its keys have passed; their values are not checked here.
        if (!j.empty()) config.channel = std::move(j);
        return config;
    }
    for (auto& item : j.items()) {
        const std::string& key = item.key();
        Json& value = item.value();
        if (key == "channel") {
            if (!value.is_object() && !value.is_null()) {
                error = Wrong(key, "a channel record (an object) or null", value);
                return std::nullopt;
            }
            config.channel = std::move(value);
        } else if (key == "video") {
            // The kind is tested along with the value, so a number or null is refused too.
            if (!value.is_string() || (value != "success" && value != "fail" && value != "never")) {
                error = Wrong(key, "\"success\", \"fail\" or \"never\"", value);
                return std::nullopt;
            }
            config.video = value.get<std::string>();
        } else if (key == "videoDelayFrames") {
            // JsonInt32 gives nothing for 2.0 or 2147483648, and the lower bound refuses 0 and
            // negative numbers.
            std::optional<int32_t> frames = JsonInt32(value);
            if (!frames || *frames < 1) {
                error = Wrong(key, "a whole number of frames from 1 to 2147483647", value);
                return std::nullopt;
            }
            config.videoDelayFrames = *frames;
        } else if (key == "privacyText") {
            if (!value.is_string()) {
                error = Wrong(key, "a text", value);
                return std::nullopt;
            }
            config.privacyText = value.get<std::string>();
        } else if (key == "shortcutInstalled") {
            if (!value.is_boolean()) {
                error = Wrong(key, "true or false", value);
                return std::nullopt;
            }
            config.shortcutInstalled = value.get<bool>();
        } else {
            error = "unknown key \"" + BriefText(key) + "\"";
            return std::nullopt;
        }
    }
    return config;
}

std::optional<NativeConfig> LoadNativeConfig(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // Opening alone is not enough of a test, since on some systems a directory opens as a stream.
    // With `ec`, a missing path gives false and does not throw.
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto config = ReadNativeConfig(text.str(), error);
    // Puts the path in front, as in: native.json: unknown key "vidio".
    if (!config) error = path.string() + ": " + error;
    return config;
}
