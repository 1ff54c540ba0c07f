#pragma once
// A friendly stand-in for the native channel layer on a desktop: it reports
// a channel record, plays a rewarded-video stand-in the player can sit
// through (success) or close (failure), shows alerts as toasts, quits on the
// quit flow, supplies the privacy text and says the game's launcher is its
// desktop shortcut (none to add).
// Developer keys make it deliver what a phone's native layer would push: a
// native ad, an icon ad (pictures from a loopback server of the sample files
// under Channel/Ads/) and the two timed operations.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/LocalAdServer.h"
#include "channel/NativeBridge.h"
#include "channel/PendingAnswers.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

class DesktopNativeHost : public NativeHost {
public:
    static constexpr float VideoSeconds = 5.0f;
    static constexpr float ToastSeconds = 2.5f;
    static constexpr const char* NativeAdKey = "F6";
    static constexpr const char* IconAdKey = "F7";
    static constexpr const char* LuckyBagRainKey = "F8";
    static constexpr const char* RandomPropsKey = "F9";

    // channel: the channel record to report (the keys of a channel answer);
    // null for the built-in desktop record.
    explicit DesktopNativeHost(nlohmann::json channel = nullptr);
    ~DesktopNativeHost() override;

    void Call(const std::string& command, const std::string& parameter) override;
    void Tick() override;

    static nlohmann::json DefaultChannel();
    bool VideoShowing() const { return video.Alive(); }

    // What the developer keys do; each press of an ad key gives the next layout.
    void DeliverSampleAd();
    void DeliverSampleIconAd();
    void DeliverOperation(const std::string& operation);
    // "http://127.0.0.1:PORT/" of the sample picture server, started on first use;
    // "" when it cannot run (no picture folder, no socket).
    std::string SampleAdBaseUrl();

private:
    void ShowVideo(const std::string& tag);
    void EndVideo(bool watched);
    void ShowToast(const std::string& text);

    nlohmann::json channel;
    engine::Handle<engine::Node> video;
    std::string videoTag;
    float videoLeft = 0.0f;
    bool videoClosed = false;
    engine::Handle<engine::Node> toast;
    float toastLeft = 0.0f;
    PendingAnswers answers;
    std::unique_ptr<LocalAdServer> adServer;
    int nativeVariant = 0;
    int iconVariant = 0;
};
