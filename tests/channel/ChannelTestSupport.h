/*
 * Gives the channel tests their common ground: a fixture that installs a recording host on the one
 * shared NativeBridge and puts a ClientIdeMessage node into a fresh engine. Whatever the tested
 * code asks of the native layer ends up in the fixture's calls as command and parameter, in order.
 */
#pragma once
// A host that records every command, and a fixture with one receiver.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "channel/ClientIdeMessage.h"
#include "channel/NativeBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace channeltest {

struct RecordingHost : NativeHost {
    // Borrowed from the fixture, so the host must not be called once the fixture is gone.
    std::vector<std::pair<std::string, std::string>>* calls;
    explicit RecordingHost(std::vector<std::pair<std::string, std::string>>* c) : calls(c) {}
    void Call(const std::string& command, const std::string& parameter) override {
        calls->emplace_back(command, parameter);
    }
};

using LogLines = testsupport::LogCapture;

struct Bridge : ::testing::Test {
    std::vector<std::pair<std::string, std::string>> calls;
    LogLines log;
    engine::Engine engine;
    ClientIdeMessage* receiver = nullptr;

    void SetUp() override {
        NativeBridge::Instance().Reset();
        NativeBridge::Instance().SetHost(std::make_unique<RecordingHost>(&calls));
        receiver = engine.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    }
    void TearDown() override { NativeBridge::Instance().Reset(); }
    void Frame() { engine.RunFrame(1.0 / 60); }
};

}  // namespace channeltest
