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

namespace {
int64_t CurrentFrame() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->time.FrameCount() : 0;
}
}  // namespace

// Never in the frame of the command: at the earliest the next one.
void ScriptNativeHost::Answer(std::string operation, std::string text, int delayFrames) {
    pending.push_back({std::move(operation), std::move(text), CurrentFrame() + std::max(delayFrames, 1)});
}

void ScriptNativeHost::Call(const std::string& command, const std::string& parameter) {
    if (command == ClientIde::ChannelInfo) {
        auto it = config.find("channel");
        if (it != config.end() && it->is_object()) Answer("callChannel", it->dump(), 1);
    } else if (command == ClientIde::Video || command == ClientIde::TestVideo) {
        std::string video = config.value("video", std::string("never"));
        int delay = config.value("videoDelayFrames", 1);
        if (video == "success") {
            Answer("callMsg", parameter.empty() ? "success" : parameter, delay);
        } else if (video == "fail") {
            Answer("callFail", "video closed", delay);
        }
    } else if (command == ClientIde::YsclVal) {
        if (auto it = config.find("privacyText"); it != config.end() && it->is_string()) {
            Answer("callYSVal", it->get<std::string>(), 1);
        }
    } else if (command == ClientIde::hasShortcut || command == ClientIde::installShortcut ||
               command == ClientIde::isShortcut) {
        if (auto it = config.find("shortcutInstalled"); it != config.end() && it->is_boolean()) {
            Answer("callBool", it->get<bool>() ? "true" : "false", 1);
        }
    } else if (command == ClientIde::Quit) {
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->RequestQuit(0);
    }
}

void ScriptNativeHost::Tick() {
    const int64_t frame = CurrentFrame();
    for (size_t i = 0; i < pending.size();) {
        if (pending[i].dueFrame <= frame) {
            NativeBridge::Instance().Post(pending[i].operation, pending[i].text);
            pending.erase(pending.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}
