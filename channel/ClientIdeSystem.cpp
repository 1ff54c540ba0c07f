/*
 * Sends commands to the native layer and stores the callbacks for their answers. The Control
 * overloads turn their arguments into a name and one text, leave a callback with ClientIdeMessage
 * where there is one, and pass the command to Send, which logs it and hands it to NativeBridge.
 * Audio commands go to the bridge directly. Without a receiver the command is still sent, but its
 * callback is dropped and never called.
 */
#include "channel/ClientIdeSystem.h"

#include "channel/ClientIde.h"
#include "channel/ClientIdeMessage.h"
#include "channel/NativeBridge.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

// The kind affects only the log line, its colour and the text shown; the bridge gets the same name
// and parameter either way.
void ClientIdeSystem::Send(const std::string& name, const std::string& parameter, Kind kind) {
    const char* colour = kind == Kind::Request || kind == Kind::PrivacyText ? "#fbff00"
                         : kind == Kind::Image                              ? "#fbff11"
                                                                            : "#005aff";
    // The log shows a fixed label for the privacy text request in place of its parameter.
    std::string shown = kind == Kind::PrivacyText ? std::string("隐私政策内容") : parameter;
    engine::Log::Info(std::string("<color=") + colour + "> ============== Cell: " + name +
                      " , parame: " + shown + " ============ </color>");
    NativeBridge::Instance().Send(name, parameter);
}

void ClientIdeSystem::Control(const std::string& name) {
    Send(name, "");
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter) {
    Send(name, parameter);
}

void ClientIdeSystem::Control(const std::string& name, int32_t value) {
    Send(name, std::to_string(value));
}

void ClientIdeSystem::Control(const std::string& name, BoolCallback callback) {
    // The explicit std::string selects the overload with a parameter, which does the work.
    Control(name, std::string(), std::move(callback));
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, BoolCallback callback) {
    // The callback waits before the command goes out: a host may answer at once.
    if (ClientIdeMessage* receiver = ClientIdeMessage::Instance())
        receiver->WaitForBool(name, std::move(callback));
    Send(name, parameter, Kind::Request);
}

// The name is resolved first, so the callback waits under the command that is really sent.
// WaitForBool sorts by that name, so it has to know the test names as well.
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, bool test,
                              BoolCallback callback) {
    Control(TestName(name, test), parameter, std::move(callback));
}

void ClientIdeSystem::Control(const std::string& name, ChannelCallback callback) {
    Control(name, std::string(), std::move(callback));
}

// Channel callbacks queue up, so several components can ask at the same time, and callChannel
// serves them first come, first served.
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter,
                              ChannelCallback callback) {
    if (ClientIdeMessage* receiver = ClientIdeMessage::Instance())
        receiver->ActionCh.push_back(std::move(callback));
    Send(name, parameter, Kind::Request);
}

// Queued like the channel callbacks, but answered by callImgArr from a queue of its own.
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, ImageCallback callback) {
    if (ClientIdeMessage* receiver = ClientIdeMessage::Instance())
        receiver->ActionIMG.push_back(std::move(callback));
    Send(name, parameter, Kind::Image);
}

void ClientIdeSystem::Control(const std::string& name, int32_t value, ImageCallback callback) {
    Control(name, std::to_string(value), std::move(callback));
}

// There is one slot for the privacy text: a second request before the answer replaces the first
// callback.
void ClientIdeSystem::Control(const std::string& name, TextCallback callback) {
    if (ClientIdeMessage* receiver = ClientIdeMessage::Instance())
        receiver->ActionString = std::move(callback);
    Send(name, "", Kind::PrivacyText);
}

// Joins four fields in the fixed order file, loop, open time, duration; the loop flag is written
// as the word "true" or "false".
std::string ClientIdeSystem::AudioParameter(const std::string& file, bool loop, float openTime,
                                            float duration) {
    // Plain decimals: the native side splits at "_" and reads each number as it stands.
    return file + "_" + (loop ? "true" : "false") + "_" + engine::DecimalText(openTime) + "_" +
           engine::DecimalText(duration);
}

// An unknown code throws std::out_of_range from AudioCommandName while the arguments are built, so
// nothing is sent.
void ClientIdeSystem::Control(int32_t audioCode, const std::string& file, bool loop, float openTime,
                              float duration) {
    // Audio commands are not logged.
    NativeBridge::Instance().Send(ClientIde::AudioCommandName(audioCode),
                                  AudioParameter(file, loop, openTime, duration));
}

// Fills in looping and zero times, so the text has the same four fields in every audio command.
void ClientIdeSystem::Control(int32_t audioCode, const std::string& file) {
    Control(audioCode, file, true, 0.0f, 0.0f);
}

// For commands that name no file: the first field is empty, but its separator stays and the other
// fields keep their positions.
void ClientIdeSystem::Control(int32_t audioCode) {
    Control(audioCode, std::string(), true, 0.0f, 0.0f);
}
