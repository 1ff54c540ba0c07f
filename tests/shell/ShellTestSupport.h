/*
 * Builds the surroundings a shell test runs in and lets the test play the native side. Commands
 * from the shell pass through NativeBridge to the recording host, which appends them to a list the
 * test searches; answers go back when the test calls the receiver directly. Tests advance the
 * engine by hand in steps of 1/60 s, so waits are counted in frames. The managers, the bridge and
 * the language outlive a test, so they are reset both before and after it.
 */
#pragma once
// An engine for shell panels: the real assets plus tests/fixtures/shell, a
// fresh preference store, a native host that records commands and a receiver
// for the answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "channel/ClientIdeMessage.h"
#include "channel/NativeBridge.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "localization/LanguageManager.h"
#include "shell/BrawnManager.h"
#include "shell/UIManagerQ.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPaths.h"

namespace shelltest {

using Calls = std::vector<std::pair<std::string, std::string>>;

// The bridge owns the host, but the list belongs to the fixture and must outlive every call made
// through it.
struct RecordingHost : NativeHost {
    Calls* calls;
    explicit RecordingHost(Calls* c) : calls(c) {}
    void Call(const std::string& command, const std::string& parameter) override {
        calls->emplace_back(command, parameter);
    }
};

inline engine::EngineConfig ShellAssets() {
    engine::EngineConfig c;
    c.assetRoots = {testsupport::FixturesDir() / "shell"};
    for (auto& root : engine::Engine::DefaultAssetRoots())
        c.assetRoots.push_back(root);
    return c;
}

// The order of the members matters: calls, log and dir are declared before engine, so they are
// destroyed after it and stay valid while it shuts down.
struct ShellFixture : ::testing::Test {
    Calls calls;
    testsupport::LogCapture log;
    testsupport::ScopedTempDir dir{"shell"};
    engine::Engine engine{ShellAssets()};
    ClientIdeMessage* receiver = nullptr;

    void SetUp() override {
        engine.AddService(std::make_unique<engine::PreferenceStore>(dir.path));
        engine.AddSystem(std::make_unique<engine::AudioSystem>(engine));
        engine.AddSystem(std::make_unique<engine::ui::UISystem>(engine));
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        BrawnManager::Instance().Reset();
        NativeBridge::Instance().Reset();
        NativeBridge::Instance().SetHost(std::make_unique<RecordingHost>(&calls));
        receiver = engine.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        LanguageManager::mLanguage = Language::English;
    }
    void TearDown() override {
        // The bridge outlives the fixture while its host points into calls, so it is reset before
        // that list is destroyed.
        NativeBridge::Instance().Reset();
        BrawnManager::Instance().Reset();
        LanguageManager::mLanguage = Language::English;
    }
    UIManagerQ& ui() { return UIManagerQ::Instance(); }
    void Frame() { engine.RunFrame(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until the condition holds; false when it did not within the limit.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit is 600 frames, or ten seconds, with a last test after the final frame.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Looks for an exact pair anywhere in the list, so an equal call from earlier in the test also
    // counts unless calls was cleared.
    bool Sent(const std::string& command, const std::string& parameter = "") const {
        for (const auto& c : calls)
            if (c.first == command && c.second == parameter) return true;
        return false;
    }
    // Answers the oldest pending channel request with the record.
    void AnswerChannel(const std::string& json) { receiver->callChannel(json); }
    // Answers every pending channel request with the record.
    void AnswerAllChannel(const std::string& json) {
        // Each call takes one request off the queue, so requests added by an answer are answered
        // too.
        while (!receiver->ActionCh.empty())
            receiver->callChannel(json);
    }
};

}  // namespace shelltest
