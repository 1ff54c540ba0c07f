// The player's sound switch lasts into the next start of the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "audio/BKMusic.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "shell/BrawnManager.h"
#include "tests/support/LogCapture.h"

namespace {

// One run of the game on a store in dir, up to the shell's sound player.
struct GameStart {
    engine::Engine engine;
    // Owned by the world inside engine, so it is valid only while this GameStart lives.
    BKMusic* music = nullptr;
    explicit GameStart(const std::filesystem::path& dir) {
        // The store goes in before BKMusic is created, because creation reads the saved choice, or
        // writes the default to a fresh store.
        engine.AddService(std::make_unique<engine::PreferenceStore>(dir));
        engine.AddSystem(std::make_unique<engine::AudioSystem>(engine));
        // A new process: nothing cached, the listener at its default.
        BrawnManager::Instance().Reset();
        // The volume is static and outlives the engine. Without this, a run switched off would
        // hand its 0 to the next one, which would then pass without reading the store.
        engine::AudioListener::SetVolume(1.0f);
        music = engine.world.CreateNode("BKMusic")->AddComponent<BKMusic>();
    }
    // This body runs before engine is destroyed, so the cached values are dropped while the store
    // still exists.
    ~GameStart() { BrawnManager::Instance().Reset(); }
};

TEST(SoundChoice, TheLastChoiceHoldsAtTheNextStartAndAFreshStoreStartsOn) {
    struct Case {
        const char* name;
        std::function<void(BKMusic&)> choose;
        // Expected music value, sound value and listener volume at each later start.
        float next;
    };
    const Case cases[] = {
        {"never touched", [](BKMusic&) {}, 1.0f},
        {"switched off", [](BKMusic& m) { m.StopSounds(); }, 0.0f},
        {"off, then on again",
         [](BKMusic& m) {
             m.StopSounds();
             m.OpenSounds();
         },
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedTempDir dir("sound-choice");
        {
            // The inner scope ends the first run before another opens the same directory.
            GameStart first(dir.path);
            EXPECT_EQ(BrawnManager::Instance().MusicValue(), 1.0f);
            EXPECT_EQ(BrawnManager::Instance().SoundValue(), 1.0f);
            c.choose(*first.music);
        }
        // The second start shows that the choice was saved, the third that the second did not
        // overwrite it with the default.
        for (int start = 2; start <= 3; ++start) {
            SCOPED_TRACE(start);
            GameStart next(dir.path);
            EXPECT_EQ(BrawnManager::Instance().MusicValue(), c.next);
            EXPECT_EQ(BrawnManager::Instance().SoundValue(), c.next);
            EXPECT_EQ(engine::AudioListener::Volume(), c.next);
        }
    }
    // Leaves the process-wide volume at its default for tests that run afterwards.
    engine::AudioListener::SetVolume(1.0f);
}

}  // namespace
