/*
 * Answers native commands from the configuration: Call queues an answer with its delay, and Tick
 * posts the ones that have come due. A command it does not know, or one whose value is not
 * configured, gets no answer.
 */
#include "channel/ScriptNativeHost.h"

#include "channel/ClientIde.h"
#include "engine/core/Engine.h"

void ScriptNativeHost::Call(const std::string& command, const std::string& parameter) {
    if (command == ClientIde::ChannelInfo) {
        if (config.channel.is_object()) answers.Add("callChannel", config.channel.dump(), 1);
    } else if (command == ClientIde::Video || command == ClientIde::TestVideo) {
        if (config.video == "success") {
            // The parameter comes back as the message: "coin" is answered with "coin", an empty
            // one with "success".
            answers.Add("callMsg", parameter.empty() ? "success" : parameter, config.videoDelayFrames);
        } else if (config.video == "fail") {
            answers.Add("callFail", "video closed", config.videoDelayFrames);
        }
    } else if (command == ClientIde::YsclVal) {
        if (config.privacyText) answers.Add("callYSVal", *config.privacyText, 1);
    } else if (command == ClientIde::hasShortcut || command == ClientIde::installShortcut ||
               command == ClientIde::isShortcut) {
        // All three commands report the same configured flag; an install request does not change
        // it.
        if (config.shortcutInstalled)
            answers.Add("callBool", *config.shortcutInstalled ? "true" : "false", 1);
    } else if (command == ClientIde::Quit) {
        // Quitting goes straight to the engine instead of through the queue.
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->RequestQuit(0);
    }
}

void ScriptNativeHost::Tick() {
    answers.PostDue();
}
