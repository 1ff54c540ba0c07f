#pragma once
// The shell fixture with the scene list and stand-ins for the two game scenes
// ("Main" and "GameScene" as single empty nodes), so the road between the
// shell's scenes runs without the game world.
#include <fstream>
#include <string>

#include "ShellTestSupport.h"

namespace shelltest {

struct HomeFixture : ShellFixture {
    testsupport::ScopedTempDir stubs{"shell-scenes"};

    void SetUp() override {
        ShellFixture::SetUp();
        std::filesystem::create_directories(stubs.path / "Scenes");
        for (const char* name : {"Main", "GameScene"}) {
            std::ofstream(stubs.path / "Scenes" / (std::string(name) + ".json"))
                << R"({"name": ")" << name << R"(", "roots": [{"name": "Stub"}]})";
        }
        auto roots = engine.resources.Roots();
        roots.insert(roots.begin(), stubs.path);
        engine.resources.SetRoots(roots);
        ASSERT_TRUE(engine.scenes.LoadSceneList());
    }
    // The wallet as the first home start leaves it.
    void Seeded(int brawns, int levels) {
        engine::PreferenceStore& store = engine::Prefs();
        store.SetInt("FirstTestValue", 1);
        store.SetInt("TestBrawns", brawns);
        store.SetInt("TestLevels", levels);
        store.Save();
    }
    const std::string& Scene() const { return engine.scenes.ActiveScene(); }
    int Loads() const { return engine.scenes.LoadCount(); }
    // Frames until a scene load of that name has run.
    bool FramesUntilScene(const std::string& name, int limit = 600) {
        return FramesUntil([&] { return Scene() == name; }, limit);
    }
};

}  // namespace shelltest
