#pragma once
// A game-scene fixture: an engine with a preference store in a fresh
// directory, the audio system, the resources roots (fixtures first), and
// helpers to start the game scene's managers and to record messages.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/Base.h"
#include "framework/Message.h"

namespace testsupport {

// A view that records every message of the names it subscribes to.
class MessageRecorder : public Framework::View {
public:
    struct Entry {
        std::string name;
        std::optional<Framework::MessageValue> body;
    };
    std::vector<Entry> received;

    void Listen(const std::vector<std::string>& names) { RegisterMessage(this, names); }
    void OnDestroy() override;
    void OnMessage(Framework::IMessage& message) override {
        received.push_back({message.Name(), message.Body()});
    }
    // Bodies of one name, as text.
    std::vector<std::string> Bodies(const std::string& name) const;
    std::vector<std::string> names;
};

struct GameWorld {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> log;
    int sink = 0;

    // fixtureFolder: a folder under tests/fixtures searched before the assets.
    explicit GameWorld(const std::string& fixtureFolder = "");
    ~GameWorld();
    // Runs the start-up command as the game scene's start-up component does.
    void StartUp();
    MessageRecorder* Recorder(const std::vector<std::string>& names);
    void Frames(int n, double dt = 1.0 / 60.0);
    bool Logged(const std::string& line) const;
};

}  // namespace testsupport
