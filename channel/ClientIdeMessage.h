#pragma once
// The receiver of the native channel layer: one per run, kept across scene
// loads. The native layer invokes its operations by name with one text; it
// turns them into values and calls the callbacks that wait for them.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "channel/ChannelObj.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// The main camera's orthographic view size, or fallback when it has none.
float CurrentOrthographicSize(float fallback);

class ClientIdeMessage : public engine::Component {
public:
    // The receiver of this run, or nullptr before the first one is created.
    static ClientIdeMessage* Instance();

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // An operation by name, as the native layer calls it; false for an unknown name.
    bool Invoke(const std::string& operation, const std::string& text);

    // --- Receiver operations -------------------------------------------------
    void callMsg(const std::string& text);
    void callFail(const std::string& text);
    void callChannel(const std::string& info);
    void callBool(const std::string& text);
    void callImgArr(const std::string& text);
    void callYSVal(const std::string& text);
    void callNaviteData(const std::string& text);
    void hideNavite(const std::string& text);
    void callIconNaviteData(const std::string& text);
    void IconSetActive(const std::string& text);
    void hideIconNavite(const std::string& text);
    void callSHowPP(const std::string& text);
    void OpenPrivacyPolicy(const std::string& text);
    void abMask(const std::string& text);
    void callAcceptOperate(const std::string& text);
    void AdjustCanvasScalers(const std::string& info);

    // Where a boolean callback waits, by the command it came with.
    void WaitForBool(const std::string& commandName, BoolCallback callback);
    ChannelObj CurrentChannel() const;
    // "entrance" flags: split at "_", each piece a boolean ignoring case and blanks.
    static std::vector<bool> ParseFlagList(const std::string& text);

    // Pending callbacks.
    BoolCallback Action;
    std::deque<ImageCallback> ActionIMG;
    std::deque<ChannelCallback> ActionCh;
    std::deque<BoolCallback> ActionBool;
    TextCallback ActionString;

    // Channel values of the last answer.
    Channel initChannel = Channel::Null;
    std::string mail;
    int32_t AGE = 0;
    std::string SCIauthor, SCInumber;
    bool showMail = false, moreGames = false, ysclBtn = false, showAdIcon = false, showLogout = false,
         showExit = false, showSideCard = false;
    std::vector<bool> entranceArr;
    Platform platform = Platform::Null;
    int32_t safeSize = 0;

    // Settings.
    std::vector<std::shared_ptr<const engine::Sprite>> customizeImgArr;
    float width = 1280;
    float height = 720;
    static inline float OldorthographicSize = 5.0f;

private:
    static engine::Handle<ClientIdeMessage> instance;
    int sceneLoadedSubscription = 0;
};
