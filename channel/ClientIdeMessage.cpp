/*
 * Receives the native layer's calls and turns their texts into values and callback runs. OnCreate
 * registers a handler with NativeBridge, Update calls Deliver, and an operation goes through the
 * name table in Invoke to a member function. Callbacks wait in the pending members: Action and
 * ActionString hold one each, while ActionIMG, ActionCh and ActionBool are queues served from the
 * front, so answers must come in request order. Ad, mask and operate calls go to components looked
 * up at that moment.
 */
#include "channel/ClientIdeMessage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "channel/AdCardTargets.h"
#include "channel/ClientIde.h"
#include "channel/ImageAnswer.h"
#include "channel/JsonValues.h"
#include "channel/NativeAdData.h"
#include "channel/NativeBridge.h"
#include "channel/QADMask.h"
#include "channel/QOperateFunction.h"
#include "channel/QPrivacyPolicy.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/image/Sprite.h"

SW_REGISTER_COMPONENT(ClientIdeMessage, engine::Field("width", &ClientIdeMessage::width),
                      engine::Field("height", &ClientIdeMessage::height),
                      engine::Field("customizeImgArr", &ClientIdeMessage::customizeImgArr));

// A handle rather than a raw pointer, so Instance() can give nullptr once the receiver is gone.
engine::Handle<ClientIdeMessage> ClientIdeMessage::instance;

ClientIdeMessage* ClientIdeMessage::Instance() {
    return instance.Get();
}

void ClientIdeMessage::OnCreate() {
    // A second receiver, for example from a scene loaded again, removes its own node and returns
    // before it touches the bridge, so the first keeps its registration and its waiting callbacks.
    if (ClientIdeMessage* other = instance.Get(); other && other != this) {
        engine::Log::Info("销毁自身");
        GetNode().GetWorld().Destroy(&GetNode());
        return;
    }
    engine::Log::Info("赋值自身instance");
    instance = engine::Handle<ClientIdeMessage>(this);
    // Pending callbacks and channel values live in this object; a scene load that destroyed it
    // would lose them.
    GetNode().GetWorld().KeepAcrossLoads(&GetNode());
    initChannel = Channel::Null;
    mail.clear();
    showMail = moreGames = ysclBtn = showAdIcon = showLogout = showSideCard = false;
    platform = Platform::Null;
    safeSize = 0;
    engine::Handle<ClientIdeMessage> self(this);
    NativeBridge::Instance().SetReceiver([self](const std::string& operation, const std::string& text) {
        // The bridge may outlive this component, so the handle is checked at each call instead of
        // capturing this.
        if (ClientIdeMessage* receiver = self.Get()) receiver->Invoke(operation, text);
    });
    // Sent last: the handler must be registered before the native layer is told that it can call.
    ClientIdeSystem::Control(ClientIde::Ready);
}

void ClientIdeMessage::Start() {
    // A duplicate that gave way in OnCreate must not subscribe to scene loads as well.
    if (instance.Get() != this) return;
    engine::Engine& e = engine::Engine::Current();
    sceneLoadedSubscription = e.scenes.sceneLoaded.Subscribe(
        [this](const std::string&) {
            // The new scene may bring another camera, so the size is read again before the scalers
            // are adjusted; the old value stays when there is no camera size to read.
            OldorthographicSize = CurrentOrthographicSize(OldorthographicSize);
            AdjustCanvasScalers("");
        },
        this);
}

void ClientIdeMessage::Update() {
    // Only the registered receiver drives delivery, so a duplicate cannot trigger an additional
    // one in the same frame.
    if (instance.Get() == this) NativeBridge::Instance().Deliver();
}

void ClientIdeMessage::OnDestroy() {
    // The check matters for a duplicate: its destruction must not clear the first receiver's
    // instance or its bridge handler.
    if (instance.Get() == this) {
        instance.Reset();
        NativeBridge::Instance().SetReceiver(nullptr);
    }
}

bool ClientIdeMessage::Invoke(const std::string& operation, const std::string& text) {
    using Op = void (ClientIdeMessage::*)(const std::string&);
    // Built once, on the first call. The keys are the names the native layer sends, matched
    // exactly, so a new operation needs an entry here and renaming a method must leave its key
    // alone.
    static const std::map<std::string, Op> operations = {
        {"callMsg", &ClientIdeMessage::callMsg},
        {"callFail", &ClientIdeMessage::callFail},
        {"callChannel", &ClientIdeMessage::callChannel},
        {"callBool", &ClientIdeMessage::callBool},
        {"callImgArr", &ClientIdeMessage::callImgArr},
        {"callYSVal", &ClientIdeMessage::callYSVal},
        {"callNaviteData", &ClientIdeMessage::callNaviteData},
        {"hideNavite", &ClientIdeMessage::hideNavite},
        {"callIconNaviteData", &ClientIdeMessage::callIconNaviteData},
        {"IconSetActive", &ClientIdeMessage::IconSetActive},
        {"hideIconNavite", &ClientIdeMessage::hideIconNavite},
        {"callSHowPP", &ClientIdeMessage::callSHowPP},
        {"OpenPrivacyPolicy", &ClientIdeMessage::OpenPrivacyPolicy},
        {"abMask", &ClientIdeMessage::abMask},
        {"callAcceptOperate", &ClientIdeMessage::callAcceptOperate},
        {"AdjustCanvasScalers", &ClientIdeMessage::AdjustCanvasScalers},
    };
    auto it = operations.find(operation);
    if (it == operations.end()) {
        engine::Log::Warning("The native layer called an unknown operation: " + BriefText(operation));
        return false;
    }
    (this->*(it->second))(text);
    return true;
}

// Video commands share the single slot Action, answered by callMsg or callFail, and a new request
// replaces a callback still waiting there. Shortcut commands queue in ActionBool for callBool.
void ClientIdeMessage::WaitForBool(const std::string& commandName, BoolCallback callback) {
    if (commandName == ClientIde::Video || commandName == ClientIde::TestVideo) {
        Action = std::move(callback);
    } else if (commandName == ClientIde::hasShortcut || commandName == ClientIde::installShortcut ||
               commandName == ClientIde::isShortcut) {
        ActionBool.push_back(std::move(callback));
    }
    // Any other command never gets a boolean answer: the callback is dropped.
}

void ClientIdeMessage::callMsg(const std::string& text) {
    engine::Log::Info("接收成功");
    // Only a non-empty text counts as success; an empty one leaves the callback waiting.
    if (!text.empty() && Action) {
        // The slot is emptied before the call, so a callback that asks for another video can store
        // its successor without having it wiped afterwards. A moved-from std::function has an
        // unspecified state, hence the explicit nullptr.
        BoolCallback callback = std::move(Action);
        Action = nullptr;
        callback(true);
    }
}

void ClientIdeMessage::callFail(const std::string& text) {
    engine::Log::Info("err：" + BriefText(text));
    // Unlike callMsg, an empty text counts here too: each failure answers the waiting callback
    // with false.
    if (Action) {
        BoolCallback callback = std::move(Action);
        Action = nullptr;
        callback(false);
    }
}

// Keeps one flag per piece so that positions stay aligned: " True_false_x" gives true, false,
// false, with an error logged for "x".
std::vector<bool> ClientIdeMessage::ParseFlagList(const std::string& text) {
    std::vector<bool> flags;
    // Without this, an empty text would give one false flag and an error instead of an empty list.
    if (text.empty()) return flags;
    size_t start = 0;
    while (true) {
        size_t end = text.find('_', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string trimmed = piece;
        // The unsigned char parameter matters: std::isspace is undefined for negative values,
        // which bytes of non-ASCII text can have as plain char.
        auto notSpace = [](unsigned char c) { return !std::isspace(c); };
        trimmed.erase(trimmed.begin(), std::find_if(trimmed.begin(), trimmed.end(), notSpace));
        // base() of the reverse iterator points just past the last non-blank character, so the
        // erase removes only trailing blanks.
        trimmed.erase(std::find_if(trimmed.rbegin(), trimmed.rend(), notSpace).base(), trimmed.end());
        std::string lower = trimmed;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lower == "true") {
            flags.push_back(true);
        } else if (lower == "false") {
            flags.push_back(false);
        } else {
            flags.push_back(false);
            engine::Log::Error("无法将字符串 '" + piece + "' 转换为布尔值");
        }
        // The piece after the last "_" is handled before leaving, even when empty: "true_" gives
        // true, false.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return flags;
}

// The arguments must follow the constructor's order; several neighbours are bools, so the compiler
// would not notice two of them swapped.
ChannelObj ClientIdeMessage::CurrentChannel() const {
    return ChannelObj(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon, showLogout,
                      showExit, showSideCard, safeSize, entranceArr, SCIauthor, SCInumber, AGE);
}

namespace {

using Json = nlohmann::json;

// One key of a channel answer; false when its value has the wrong kind. `get` gives nothing for a
// value it cannot take.
template <class T, class Get>
bool ReadKey(const Json& j, const char* key, T& out, T fallback, Get get) {
    auto it = j.find(key);
    if (it == j.end()) {
        // An absent key counts as read and resets the value, so nothing carries over from an
        // earlier answer.
        out = fallback;
        return true;
    }
    std::optional<T> value = get(*it);
    if (!value) {
        engine::Log::Error(std::string("渠道信息中 \"") + key + "\" 的值无效: " + JsonBrief(*it));
        // The old content of out is left as it was, and the false result makes callChannel stop.
        return false;
    }
    out = std::move(*value);
    return true;
}

bool ReadText(const Json& j, const char* key, std::string& out) {
    return ReadKey<std::string>(j, key, out, "", [](const Json& v) -> std::optional<std::string> {
        // A key present with JSON null ends here as the wrong kind, unlike an absent key.
        if (!v.is_string()) return std::nullopt;
        return v.get<std::string>();
    });
}

bool ReadFlag(const Json& j, const char* key, bool& out) {
    return ReadKey<bool>(j, key, out, false, [](const Json& v) -> std::optional<bool> {
        if (!v.is_boolean()) return std::nullopt;
        return v.get<bool>();
    });
}

bool ReadInt(const Json& j, const char* key, int32_t& out) {
    return ReadKey<int32_t>(j, key, out, 0, JsonInt32);
}

}  // namespace

// An empty text changes no value but still answers a waiting callback with the current record. A
// rejected answer returns before the queue is touched, so no callback runs for it.
void ClientIdeMessage::callChannel(const std::string& info) {
    if (info.empty()) {
        engine::Log::Info("使用默认参数");
    } else {
        std::string error;
        std::optional<Json> parsed = engine::ReadJson(info, error);
        // Valid JSON of another kind, such as an array or a number, is refused too, since the keys
        // below need an object.
        if (!parsed || !parsed->is_object()) {
            engine::Log::Error("渠道信息不是 JSON 对象: " + BriefText(parsed ? JsonBrief(*parsed) : error));
            return;
        }
        const Json& j = *parsed;
        // Keys in this order; a bad value stops here, keeping what was read before it.
        std::string channelName;
        if (!ReadText(j, "channelName", channelName)) return;
        // ReadText gives "" both for an absent key and for an empty name, so presence is tested
        // separately: absent means Channel::Null, while a present name must be in the table.
        if (j.contains("channelName")) {
            auto channel = ChannelFromName(channelName);
            if (!channel) {
                engine::Log::Error("渠道信息中的渠道名无效: " + BriefText(channelName));
                return;
            }
            // Stored at once, not at the end: with "channelName" set to "oppo" and "mail" set to
            // 5, the channel becomes oppo while the mail and all later values keep their old
            // content.
            initChannel = *channel;
        } else {
            initChannel = Channel::Null;
        }
        if (!ReadText(j, "mail", mail)) return;
        if (!ReadFlag(j, "moreGames", moreGames)) return;
        if (!ReadFlag(j, "ysclBtn", ysclBtn)) return;
        if (!ReadFlag(j, "showMail", showMail)) return;
        if (!ReadFlag(j, "showAdIcon", showAdIcon)) return;
        if (!ReadFlag(j, "showExit", showExit)) return;
        if (!ReadFlag(j, "showLogout", showLogout)) return;
        std::string platformName;
        if (!ReadText(j, "platform", platformName)) return;
        if (j.contains("platform")) {
            auto p = PlatformFromName(platformName);
            if (!p) {
                engine::Log::Error("渠道信息中的平台名无效: " + BriefText(platformName));
                return;
            }
            platform = *p;
        } else {
            platform = Platform::Null;
        }
        if (!ReadFlag(j, "showSideCard", showSideCard)) return;
        if (!ReadInt(j, "safeSize", safeSize)) return;
        std::string entrance;
        if (!ReadText(j, "entrance", entrance)) return;
        // An absent "entrance" arrives as "" and empties the list.
        entranceArr = ParseFlagList(entrance);
        if (!ReadText(j, "SCIauthor", SCIauthor)) return;
        if (!ReadText(j, "SCInumber", SCInumber)) return;
        if (!ReadInt(j, "AGE", AGE)) return;
    }
    // Built before the callback runs, so the callback gets the values of this answer.
    ChannelObj record = CurrentChannel();
    // Each answer serves exactly one request, in request order.
    if (!ActionCh.empty()) {
        ChannelCallback callback = std::move(ActionCh.front());
        // Removed before the call, so a callback that requests the record again joins the end of
        // the queue and the entry being served is not run twice.
        ActionCh.pop_front();
        if (callback) callback(record);
    }
}

// Only the exact text "true" gives true; "True" or "1" gives false. An answer that nobody waits
// for is ignored.
void ClientIdeMessage::callBool(const std::string& text) {
    if (ActionBool.empty()) return;
    BoolCallback callback = std::move(ActionBool.front());
    ActionBool.pop_front();
    if (callback) callback(text == "true");
}

void ClientIdeMessage::callImgArr(const std::string& text) {
    // The text is an index, the separator "_QVR_" and the image data. Without the separator the
    // whole text is the index and the data is empty.
    size_t split = text.find("_QVR_");
    std::string indexText = text.substr(0, split);
    // 5 is the length of "_QVR_".
    std::string data = split == std::string::npos ? std::string() : text.substr(split + 5);
    if (ActionIMG.empty()) return;
    // The index does not select the callback; requests are served strictly in order, and the index
    // matters only for the default image.
    ImageCallback callback = std::move(ActionIMG.front());
    ActionIMG.pop_front();
    if (!data.empty()) {
        if (callback) callback(DecodeImageAnswer(data));
        return;
    }
    std::shared_ptr<const engine::Sprite> fallback;
    size_t index = 0;
    const char* end = indexText.data() + indexText.size();
    // from_chars skips no blanks and accepts no sign for an unsigned type. "2x" parses as 2 but
    // stops before the end, so the test on stop rejects it.
    auto [stop, ec] = std::from_chars(indexText.data(), end, index);
    // The index counts from 1; one that is not a whole decimal or names no default image gives none.
    if (ec == std::errc() && stop == end && index >= 1 && index <= customizeImgArr.size()) {
        // For "2_QVR_" the data is empty and the index is 2, which gives customizeImgArr[1].
        fallback = customizeImgArr[index - 1];
    } else {
        engine::Log::Warning("No default image " + BriefText(indexText) + " for an image answer");
    }
    // Runs even when fallback is null, so the requester gets its answer and must cope with an
    // empty picture.
    if (callback) callback(fallback);
    engine::Log::Info("没有自定义图片使用默认参数");
}

// An empty text is logged but still passed on, so the waiting callback is released either way.
void ClientIdeMessage::callYSVal(const std::string& text) {
    if (text.empty()) engine::Log::Info("没有接收到参数");
    if (ActionString) {
        TextCallback callback = std::move(ActionString);
        ActionString = nullptr;
        callback(text);
    }
}

void ClientIdeMessage::callNaviteData(const std::string& text) {
    engine::Log::Info("接受到调用命令================>");
    // Parsed before the card is looked up, so bad data never reaches a card and one already
    // showing is left unchanged.
    auto data = ParseNativeAdData(text);
    if (!data) {
        engine::Log::Info("原生加载失败");
        return;
    }
    // Looked up on each call instead of being stored, because the card can change with the scene
    // while this receiver stays.
    NativeAdCard* card = FindNativeAdCard(false);
    if (!card) {
        engine::Log::Info("请添加广告预制体");
        return;
    }
    card->showNativeAD(*data);
}

void ClientIdeMessage::hideNavite(const std::string&) {
    if (NativeAdCard* card = FindNativeAdCard(false)) {
        card->onCallNativeClose();
    } else {
        engine::Log::Info("请添加广告预制体");
    }
}

// Takes the same path as callNaviteData, but looks for the icon card.
void ClientIdeMessage::callIconNaviteData(const std::string& text) {
    engine::Log::Info("接受到调用命令================>");
    auto data = ParseNativeAdData(text);
    if (!data) {
        engine::Log::Info("原生ICON加载失败");
        return;
    }
    NativeAdCard* card = FindNativeAdCard(true);
    if (!card) {
        engine::Log::Info("请添加广告预制体");
        return;
    }
    card->showNativeAD(*data);
}

void ClientIdeMessage::IconSetActive(const std::string& text) {
    // setIconShow exists only on the icon type, hence the cast. dynamic_cast of a null pointer
    // gives null, so the else branch also covers a missing card.
    if (auto* card = dynamic_cast<NativeIconAdCard*>(FindNativeAdCard(true))) {
        card->setIconShow(text == "true");
    } else {
        engine::Log::Info("请添加ICON广告预制体");
    }
}

void ClientIdeMessage::hideIconNavite(const std::string&) {
    if (NativeAdCard* card = FindNativeAdCard(true)) {
        card->onCallNativeClose();
    } else {
        engine::Log::Info("请添加ICON广告预制体");
    }
}

// Only the exact text "jump" opens the game; everything else, an empty text included, leads to the
// policy scene.
void ClientIdeMessage::callSHowPP(const std::string& text) {
    if (text == "jump") {
        QPrivacyPolicy::openGame();
    } else {
        QPrivacyPolicy::showPPScene();
    }
}

void ClientIdeMessage::OpenPrivacyPolicy(const std::string&) {
    // This receiver's node is kept across loads, so callbacks still waiting survive the change of
    // scene.
    engine::Engine::Current().scenes.LoadScene("QPrivacyPolicy");
}

void ClientIdeMessage::abMask(const std::string& text) {
    // Without a mask in the world the call has no effect and logs nothing.
    if (QADMask* mask = engine::Engine::Current().world.FindComponent<QADMask>()) mask->Show(text);
}

void ClientIdeMessage::callAcceptOperate(const std::string& text) {
    // The text is handed on unparsed; if no component takes it, the operation is dropped with a
    // warning and not kept for later.
    if (QOperateFunction* op = engine::Engine::Current().world.FindComponent<QOperateFunction>()) {
        op->AcceptOperate(text);
    } else {
        engine::Log::Warning("No QOperateFunction in the scene for the operation " + BriefText(text));
    }
}
