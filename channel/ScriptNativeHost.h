#pragma once
// A native layer stand-in for headless runs: it answers from a configuration (see NativeConfig).
// Without a configuration it never answers. Answers arrive at later frames.
#include <string>

#include "channel/NativeBridge.h"
#include "channel/NativeConfig.h"
#include "channel/PendingAnswers.h"

class ScriptNativeHost : public NativeHost {
public:
    ScriptNativeHost() = default;
    explicit ScriptNativeHost(NativeConfig config) : config(std::move(config)) {}

    void Call(const std::string& command, const std::string& parameter) override;
    void Tick() override;

private:
    NativeConfig config;
    PendingAnswers answers;
};
