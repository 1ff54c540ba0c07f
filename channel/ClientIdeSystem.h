#pragma once
// Commands to the native channel layer: a command name and one text, and for
// some commands a callback that waits for the native answer (kept by the
// receiver, ClientIdeMessage). Every command but the audio ones writes its
// line to the developer log.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ChannelObj;
namespace engine {
struct Sprite;
}

using BoolCallback = std::function<void(bool)>;
using ChannelCallback = std::function<void(const ChannelObj&)>;
using ImageCallback = std::function<void(std::shared_ptr<const engine::Sprite>)>;
using TextCallback = std::function<void(const std::string&)>;

class ClientIdeSystem {
public:
    static void Control(const std::string& name);
    // The test flag takes only a real bool (not a text or a callback that converts to one).
    template <class B>
    requires std::same_as<B, bool>
    static void Control(const std::string& name, B test) { Send(TestName(name, test), ""); }
    static void Control(const std::string& name, const std::string& parameter);
    template <class B>
    requires std::same_as<B, bool>
    static void Control(const std::string& name, const std::string& parameter, B test) {
        Send(TestName(name, test), parameter);
    }
    static void Control(const std::string& name, int32_t value);
    static void Control(const std::string& name, BoolCallback callback);
    static void Control(const std::string& name, const std::string& parameter, BoolCallback callback);
    static void Control(const std::string& name, const std::string& parameter, bool test,
                        BoolCallback callback);
    static void Control(const std::string& name, ChannelCallback callback);
    static void Control(const std::string& name, const std::string& parameter, ChannelCallback callback);
    static void Control(const std::string& name, const std::string& parameter, ImageCallback callback);
    static void Control(const std::string& name, int32_t value, ImageCallback callback);
    static void Control(const std::string& name, TextCallback callback);

    // Audio commands: file + "_" + loop + "_" + open time + "_" + duration.
    static void Control(int32_t audioCode, const std::string& file, bool loop, float openTime,
                        float duration);
    template <class B>
    requires std::same_as<B, bool>
    static void Control(int32_t audioCode, const std::string& file, B loop) {
        Control(audioCode, file, static_cast<bool>(loop), 0.0f, 0.0f);
    }
    static void Control(int32_t audioCode, const std::string& file);
    template <class B>
    requires std::same_as<B, bool>
    static void Control(int32_t audioCode, B loop) {
        Control(audioCode, std::string(), static_cast<bool>(loop), 0.0f, 0.0f);
    }
    static void Control(int32_t audioCode);

    static std::string AudioParameter(const std::string& file, bool loop, float openTime, float duration);
    static std::string TestName(const std::string& name, bool test) { return test ? "Test" + name : name; }

private:
    enum class Kind { Plain, Request, Image, PrivacyText };
    static void Send(const std::string& name, const std::string& parameter, Kind kind = Kind::Plain);
};
