// The battle's mix as the player hears it: a scripted fight played through
// the game's sound player at the fixed step of 50 ms a frame, rendered from
// the sources' own clock (the same samples on any machine) and measured.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixRender.h"
#include "tests/support/game/GameFixture.h"
#include "tools/mixmeter/Capture.h"

namespace {

constexpr double kStep = 0.05;
constexpr int kFramesPerSecond = 20;

// At each frame, the sounds the fight starts then.
std::multimap<int, std::function<void(AudioManager&)>> Fight() {
    std::multimap<int, std::function<void(AudioManager&)>> at;
    auto sfx = [&at](double seconds, std::string name) {
        at.emplace(static_cast<int>(seconds * kFramesPerSecond),
                   [name](AudioManager& a) { a.PlaySFX(name); });
    };
    // The approach: the music and the opening alone.
    at.emplace(0, [](AudioManager& a) { a.BGMPlay("Day-Map-Music_1"); });
    sfx(1.0, "Player - Start1");
    sfx(2.6, "Player-Start2");
    sfx(4.5, "Player - Start3");
    sfx(7.0, "Birds");
    // The fight: attack mashed in bursts, prey breaking into a run, kills, a level gained.
    for (double t = 10.0; t < 34.0; t += 2.0) {
        for (int press = 0; press < 5; ++press)
            sfx(t + press * 0.1, "Player-Attack");
        sfx(t + 0.6, "Player-Jump");
    }
    for (double t = 10.5; t < 34.0; t += 4.0) {
        sfx(t, "Rabbit-Death");
        sfx(t, "Energy-Low");
    }
    for (double t = 13.0; t < 34.0; t += 5.0)
        sfx(t, "Mammoth-Death");
    sfx(23.1, "Level-Up");
    sfx(25.0, "Player-Food-Pickup");
    sfx(26.0, "Eat-Sound");
    sfx(29.2, "Button-Sound");
    // Afterwards, the wild again.
    sfx(36.0, "Stream");
    return at;
}

TEST(BattleMix, NeverClipsAndBreathesBetweenTheQuietAndTheFight) {
    testsupport::GameWorld game;
    game.StartUp();
    auto* audio = MainFacade::Instance().GetManager<AudioManager>(ManagerName::AudioManager);
    ASSERT_TRUE(audio);
    // Ambience one-shots are picked from their own folder; the fight plays two of them by name.
    for (const auto& clip : audio->RandomClipArray)
        AudioManager::_DicAudio.emplace(clip->Name(), clip);
    engine::AudioSystem* system = engine::AudioSystem::Current();
    ASSERT_TRUE(system && system->DeviceOpen());

    engine::MixRender render(engine::MixRender::DeviceBus());
    const auto fight = Fight();
    for (int frame = 0; frame < 40 * kFramesPerSecond; ++frame) {
        auto [first, last] = fight.equal_range(frame);
        for (auto it = first; it != last; ++it)
            it->second(*audio);
        render.Capture(*system, kStep);
        game.Frames(1, kStep);
    }

    meter::Signal mix;
    mix.rate = render.Rate();
    mix.channels = 2;
    for (int16_t s : render.Samples())
        mix.samples.push_back(static_cast<float>(s) / 32768.0f);
    const auto report = meter::Measure(mix);
    EXPECT_EQ(report.clippedSamples, 0);
    EXPECT_LE(report.truePeakDb, -1.0);
    EXPECT_GE(report.loudnessRange, 3.0);
    EXPECT_LT(report.integratedLufs, -12.0);  // not a wall
    EXPECT_GT(report.integratedLufs, -26.0);  // and not lost
    RecordProperty("mix", meter::ToJson(report));
}

}  // namespace
