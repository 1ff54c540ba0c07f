#pragma once
// A native layer stand-in for headless runs: it answers from a configuration
// ({"channel": {...} or null, "video": "success" | "fail" | "never",
// "videoDelayFrames": n, "privacyText": "...", "shortcutInstalled": bool}).
// Without a configuration it never answers. Answers arrive at later frames.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/NativeBridge.h"
#include "channel/PendingAnswers.h"

class ScriptNativeHost : public NativeHost {
public:
    ScriptNativeHost() = default;
    explicit ScriptNativeHost(nlohmann::json config) : config(std::move(config)) {}
    // nullopt (with a reason) when the file cannot be read or is not a JSON object.
    static std::optional<nlohmann::json> LoadConfig(const std::string& path, std::string& error);

    void Call(const std::string& command, const std::string& parameter) override;
    void Tick() override;

private:
    nlohmann::json config = nlohmann::json::object();
    PendingAnswers answers;
};
