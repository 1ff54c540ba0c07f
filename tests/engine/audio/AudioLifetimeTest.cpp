// No sound outlives its player: disabling, deactivating or destroying cuts it
// off at once and frees the channel; scene settings and playOnAwake.
#include <SDL2/SDL_mixer.h>

#include <functional>

#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AudioWorld;
using audiotest::LogCapture;
using audiotest::ScratchDir;
using engine::AudioSource;
using engine::Handle;
using engine::LogLevel;
using engine::Node;

// One way of silencing a player. The destroys flag tells whether the player itself is gone
// afterwards, which decides what its handle must report.
struct SilenceCase {
    const char* name;
    bool destroys;
    std::function<void(engine::World&, AudioSource&)> silence;
};

TEST(AudioLifetimeTest, EveryWayOfRemovingAPlayerCutsItsSoundOff) {
    const SilenceCase cases[] = {
        {"destroy node", true, [](engine::World& world, AudioSource& s) { world.Destroy(&s.GetNode()); }},
        {"destroy parent", true,
         [](engine::World& world, AudioSource& s) { world.Destroy(s.GetNode().Parent()); }},
        {"destroy component", true, [](engine::World& world, AudioSource& s) { world.Destroy(&s); }},
        {"deactivate node", false, [](engine::World&, AudioSource& s) { s.GetNode().SetActive(false); }},
        {"deactivate parent", false,
         [](engine::World&, AudioSource& s) { s.GetNode().Parent()->SetActive(false); }},
        {"disable component", false, [](engine::World&, AudioSource& s) { s.SetEnabled(false); }},
    };
    // A fresh world per case, so a channel left taken by one way of silencing cannot disturb the
    // counts of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWorld w(ScratchDir());
        Node* parent = w.engine->world.CreateNode("SoundRoot");
        AudioSource* s = w.AddSource("SoundTempObj", "Sounds/Long", parent);
        // After the destroying cases the raw pointer dangles, so from there on the player is only
        // reached through this handle.
        Handle<AudioSource> handle(s);
        // A 3 s clip whose node goes after 1 s.
        s->Play();
        // Ten frames of 0.1 s reach 1 s of a 3 s clip, so the sound cannot have ended by itself
        // when silence is checked.
        w.Run(10);
        // Kept as a number, because the player can no longer be asked for it once it is destroyed.
        const int ch = s->Channel();
        ASSERT_GE(ch, 0);
        ASSERT_EQ(Mix_Playing(ch), 1);

        c.silence(w.engine->world, *s);
        w.Run(1);
        EXPECT_EQ(Mix_Playing(ch), 0);
        EXPECT_EQ(w.audio->ChannelsInUse(), 0);
        EXPECT_EQ(w.audio->ChannelOwner(ch), nullptr);
        EXPECT_EQ(handle.Alive(), !c.destroys);
        if (handle) {
            EXPECT_FALSE(handle->IsPlaying());
            EXPECT_EQ(handle->Time(), 0.0);
        }
        // The channel has to be free after one frame; the system's tracked count is checked after
        // one more.
        w.Run(1);
        EXPECT_EQ(w.audio->TrackedCount(), 0u);
    }
}

TEST(AudioLifetimeTest, AnInactivePlayerRefusesToPlay) {
    AudioWorld w(ScratchDir());
    AudioSource* s = w.AddSource("Player", "Sounds/Long");
    s->SetEnabled(false);
    // Play must warn with the node's name, not just do nothing, so the capture has to exist before
    // the call.
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Player"));
    s->SetEnabled(true);  // no playOnAwake: stays quiet
    EXPECT_FALSE(s->IsPlaying());
}

TEST(AudioLifetimeTest, SceneSettingsNameTheClipAndPlayOnAwakePlaysEachTimeItIsEnabled) {
    AudioWorld w(ScratchDir());
    const auto json = engine::Json::parse(R"({
        "name": "Camera",
        "components": [{"type": "AudioSource", "clip": "Sounds/Short", "loop": true,
                        "volume": 0.25, "mute": false, "playOnAwake": true}],
        "children": [{"name": "Missing", "components": [{"type": "AudioSource", "clip": "Sounds/Nope"}]}]
    })");
    // Created before the instantiation, so that the warning about the clip that cannot be found is
    // caught.
    LogCapture log;
    Node* camera = engine::InstantiateJson(w.engine->world, w.engine->resources, json, "test", nullptr);
    ASSERT_NE(camera, nullptr);
    auto* s = camera->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Clip(), nullptr);
    EXPECT_EQ(s->Clip()->Name(), "Short");
    EXPECT_TRUE(s->Loop());
    EXPECT_FLOAT_EQ(s->Volume(), 0.25f);
    // No frame has run yet: playOnAwake has already started the sound during instantiation.
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_GE(s->Channel(), 0);
    // A volume of -1 only queries the channel. The clip's 0.25 of the mixer's full 128 gives 32.
    EXPECT_EQ(Mix_Volume(s->Channel(), -1), 32);

    auto* missing = camera->Find("Missing")->GetComponent<AudioSource>();
    // A clip that is not found leaves the component in place with a null clip, and playOnAwake is
    // off when the settings leave it out.
    EXPECT_EQ(missing->Clip(), nullptr);
    EXPECT_FALSE(missing->PlayOnAwake());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sounds/Nope"));

    // Moves the time off zero, so that the 0.0 below proves a new start and not a sound that
    // carried on.
    w.Run(3);
    camera->SetActive(false);
    camera->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0);
}

}  // namespace
