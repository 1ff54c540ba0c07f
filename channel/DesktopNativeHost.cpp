/*
 * Answers channel commands on a desktop by acting out the results the game waits for. Call sorts a
 * command by name and either puts an answer in `answers` or opens a view. Tick, run once a frame,
 * reads the developer keys, prompts `answers` with PostDue and runs down the clocks of the open
 * views. The video and the toast each keep a handle and a remaining time. A video ends in Tick
 * through EndVideo, which answers callMsg or callFail, while a toast just disappears.
 */
#include "channel/DesktopNativeHost.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "channel/ClientIde.h"
#include "channel/SampleNativeAds.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Gives null without an engine, a template or a node, so callers check the result before they
// store a handle.
engine::Node* Spawn(const char* templatePath) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    auto t = e->resources.LoadTemplate(templatePath);
    if (!t) return nullptr;
    engine::Node* node = engine::Instantiate(*t);
    // Stand-ins stay on screen across scene loads, like the native layer's own views.
    if (node) e->world.KeepAcrossLoads(node);
    return node;
}

// A missing root, path or Text component is passed over, so a template may leave out a label.
void SetText(engine::Node* root, const char* path, const std::string& text) {
    if (!root) return;
    if (engine::Node* n = root->Find(path)) {
        if (auto* t = n->GetComponent<engine::ui::Text>()) t->SetText(text);
    }
}

// Resets the handle even when its node is already gone, so it can be called on an empty handle, as
// the first ShowVideo does.
void Remove(engine::Handle<engine::Node>& node) {
    if (engine::Node* n = node.Get()) n->GetWorld().Destroy(n);
    node.Reset();
}

}  // namespace

// The parentheses matter: with braces, nlohmann::json could take the record as a one-element list
// and become an array.
DesktopNativeHost::DesktopNativeHost(nlohmann::json record) : channel(std::move(record)) {
    // Null, an array or a scalar gives way to the built-in record; an empty object is kept as it
    // is.
    if (!channel.is_object()) channel = DefaultChannel();
}

DesktopNativeHost::~DesktopNativeHost() {
    if (engine::Engine::CurrentOrNull()) {
        Remove(video);
        Remove(toast);
    }
}

nlohmann::json DesktopNativeHost::DefaultChannel() {
    // Each inner pair starts with a string, which makes nlohmann::json build an object here and
    // not an array of arrays.
    return {{"channelName", "other"}, {"platform", "Pc"}, {"mail", "support@sabrewild.invalid"},
            {"moreGames", false},     {"ysclBtn", true},  {"showMail", true},
            {"showAdIcon", false},    {"showExit", true}, {"showLogout", false},
            {"showSideCard", false},  {"safeSize", 0},    {"entrance", "true_true_true_true_true_true"},
            {"SCIauthor", ""},        {"SCInumber", ""},  {"AGE", 12}};
}

void DesktopNativeHost::Call(const std::string& command, const std::string& parameter) {
    if (command == ClientIde::ChannelInfo) {
        answers.Add("callChannel", channel.dump());
    } else if (command == ClientIde::Video || command == ClientIde::TestVideo) {
        ShowVideo(parameter);
    } else if (command == ClientIde::Alert) {
        ShowToast(parameter);
    } else if (command == ClientIde::Quit) {
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->RequestQuit(0);
    } else if (command == ClientIde::YsclVal) {
        std::string text;
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
            if (auto file = e->resources.Resolve("Channel/PrivacyPolicy", {".txt"})) {
                std::ifstream in(*file, std::ios::binary);
                std::stringstream s;
                s << in.rdbuf();
                text = s.str();
            }
        }
        // Answers even when the engine or the file is missing, then with an empty text.
        answers.Add("callYSVal", text);
    } else if (command == ClientIde::hasShortcut) {
        // A desktop game already has its launcher: nothing to offer.
        answers.Add("callBool", "true");
    } else if (command == ClientIde::installShortcut || command == ClientIde::isShortcut) {
        answers.Add("callBool", "false");
    } else {
        engine::Log::Info("Desktop host: nothing to do for " + command);
    }
}

void DesktopNativeHost::ShowVideo(const std::string& tag) {
    Remove(video);
    engine::Node* node = Spawn("Channel/VideoStandIn");
    if (!node) {
        // Without its view the stand-in still answers, as a video that was watched.
        answers.Add("callMsg", tag.empty() ? "desktop" : tag);
        return;
    }
    video = engine::Handle<engine::Node>(node);
    videoTag = tag;
    videoLeft = VideoSeconds;
    // A close click left over from an earlier video must not end this one.
    videoClosed = false;
    SetText(node, "Panel/Countdown", std::to_string(static_cast<int>(VideoSeconds)));
    if (engine::Node* close = node->Find("Panel/Close")) {
        if (auto* button = close->GetComponent<engine::ui::Button>()) {
            // The click only sets a flag and a later Tick ends the video, so the view is not
            // destroyed from inside its own button's callback.
            button->onClick.Subscribe([this] { videoClosed = true; }, button);
        }
    }
}

void DesktopNativeHost::EndVideo(bool watched) {
    Remove(video);
    if (watched) {
        answers.Add("callMsg", videoTag.empty() ? "desktop" : videoTag);
    } else {
        answers.Add("callFail", "closed");
    }
}

void DesktopNativeHost::ShowToast(const std::string& text) {
    Remove(toast);
    engine::Node* node = Spawn("Channel/Toast");
    if (!node) return;
    toast = engine::Handle<engine::Node>(node);
    toastLeft = ToastSeconds;
    SetText(node, "Box/Message", text);
}

void DesktopNativeHost::Tick() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // The stand-ins run on real time: the game may be paused behind them.
    const float dt = e ? e->time.UnscaledDeltaTime() : 0.0f;
    if (engine::Input::GetKeyDown(NativeAdKey)) DeliverSampleAd();
    if (engine::Input::GetKeyDown(IconAdKey)) DeliverSampleIconAd();
    if (engine::Input::GetKeyDown(LuckyBagRainKey)) DeliverOperation(QOperate::LBR);
    if (engine::Input::GetKeyDown(RandomPropsKey)) DeliverOperation(QOperate::RP);
    answers.PostDue();
    if (video) {
        // Closing wins over the countdown: a click seen in the frame where the time would run out
        // still gives callFail.
        if (videoClosed) {
            EndVideo(false);
        } else {
            videoLeft -= dt;
            // Rounded up, so 4.98 seconds left shows 5 and 0.3 shows 1; the max keeps an overshoot
            // of -1.2 from showing as -1.
            SetText(video.Get(), "Panel/Countdown",
                    std::to_string(std::max(0, static_cast<int>(std::ceil(videoLeft)))));
            if (videoLeft <= 0.0f) EndVideo(true);
        }
    }
    if (toast) {
        toastLeft -= dt;
        if (toastLeft <= 0.0f) Remove(toast);
    }
}

std::string DesktopNativeHost::SampleAdBaseUrl() {
    if (!adServer) {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        // The picture is looked up just to find its folder, which the server then serves. While it
        // is missing no server is made, so the next call looks again.
        auto picture = e ? e->resources.Resolve("Channel/Ads/Big", {".png"}) : std::nullopt;
        if (!picture) {
            engine::Log::Warning("Desktop host: no sample ad pictures (Channel/Ads/)");
            return "";
        }
        adServer = std::make_unique<LocalAdServer>(picture->parent_path());
    }
    // A server that failed to start is kept, so later calls give "" without another try.
    if (!adServer->Running()) return "";
    return adServer->Url("");
}

void DesktopNativeHost::DeliverSampleAd() {
    // Without the server the ads still come, their pictures fail like an offline phone's.
    answers.Add("callNaviteData", SampleNativeAd(nativeVariant++, SampleAdBaseUrl()).dump());
}

void DesktopNativeHost::DeliverSampleIconAd() {
    answers.Add("callIconNaviteData", SampleIconAd(iconVariant++, SampleAdBaseUrl()).dump());
}

void DesktopNativeHost::DeliverOperation(const std::string& operation) {
    answers.Add("callAcceptOperate", operation);
}
