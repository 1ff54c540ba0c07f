#include "channel/ScriptNativeHost.h"

#include <fstream>
#include <sstream>

#include "channel/ClientIde.h"
#include "engine/core/Engine.h"

std::optional<nlohmann::json> ScriptNativeHost::LoadConfig(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = path + " is not a JSON object";
        return std::nullopt;
    }
    return j;
}

void ScriptNativeHost::Call(const std::string& command, const std::string& parameter) {
    if (command == ClientIde::ChannelInfo) {
        auto it = config.find("channel");
        if (it != config.end() && it->is_object()) answers.Add("callChannel", it->dump(), 1);
    } else if (command == ClientIde::Video || command == ClientIde::TestVideo) {
        std::string video = config.value("video", std::string("never"));
        int delay = config.value("videoDelayFrames", 1);
        if (video == "success") {
            answers.Add("callMsg", parameter.empty() ? "success" : parameter, delay);
        } else if (video == "fail") {
            answers.Add("callFail", "video closed", delay);
        }
    } else if (command == ClientIde::YsclVal) {
        if (auto it = config.find("privacyText"); it != config.end() && it->is_string()) {
            answers.Add("callYSVal", it->get<std::string>(), 1);
        }
    } else if (command == ClientIde::hasShortcut || command == ClientIde::installShortcut ||
               command == ClientIde::isShortcut) {
        if (auto it = config.find("shortcutInstalled"); it != config.end() && it->is_boolean()) {
            answers.Add("callBool", it->get<bool>() ? "true" : "false", 1);
        }
    } else if (command == ClientIde::Quit) {
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->RequestQuit(0);
    }
}

void ScriptNativeHost::Tick() {
    answers.PostDue();
}
