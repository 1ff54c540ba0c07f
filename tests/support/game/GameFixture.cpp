/*
 * Sets up a real engine for one test and takes it down again. MainFacade and BrawnManager are
 * singletons that outlive a GameWorld, so both are cleared at each end of its life to keep one
 * test's state from the next. A test then calls StartUp, adds recorders and steps frames.
 */
#include "tests/support/game/GameFixture.h"

#include <algorithm>

#include "app/MainFacade.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "shell/BrawnManager.h"
#include "tests/support/RunGame.h"
#include "tests/support/TestPaths.h"

namespace testsupport {

void MessageRecorder::OnDestroy() {
    RemoveMessage(this, names);
}

std::vector<std::string> MessageRecorder::Bodies(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : received) {
        // A message without a body still gives an entry, so the count matches the messages
        // received.
        if (e.name == name) out.push_back(e.body ? e.body->ToString() : "null");
    }
    return out;
}

GameWorld::GameWorld(const std::string& fixtureFolder) : dataDir(TempDir("game")) {
    // Added before the engine is made and removed after it is gone, to catch lines from both; the
    // lambda holds this, so the object must not move.
    sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
    engine::EngineConfig config;
    if (!fixtureFolder.empty()) config.assetRoots.push_back(testsupport::FixturesDir() / fixtureFolder);
    for (auto& root : engine::Engine::DefaultAssetRoots())
        config.assetRoots.push_back(root);
    engine = std::make_unique<engine::Engine>(config);
    engine->AddService(std::make_unique<engine::PreferenceStore>(dataDir));
    engine->AddSystem(std::make_unique<engine::AudioSystem>(*engine));
    MainFacade::Instance().ReleaseGameScene();
    BrawnManager::Instance().Reset();
}

GameWorld::~GameWorld() {
    // The singletons are cleared while the engine still exists.
    MainFacade::Instance().ReleaseGameScene();
    BrawnManager::Instance().Reset();
    engine.reset();
    engine::Log::RemoveSink(sink);
}

void GameWorld::StartUp() {
    if (!engine->world.Find("UIRoot")) engine->world.CreateNode("UIRoot");
    MainFacade::Instance().StartUp();
}

MessageRecorder* GameWorld::Recorder(const std::vector<std::string>& names) {
    auto* r = engine->world.CreateNode("Recorder")->AddComponent<MessageRecorder>();
    r->names = names;
    r->Listen(names);
    return r;
}

void GameWorld::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i)
        engine->RunFrame(dt);
}

// Matches a whole line, not part of one.
bool GameWorld::Logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
}

}  // namespace testsupport
