// The battle's mix as the player hears it: a scripted fight played through
// the game's sound player at the fixed step of 50 ms a frame, rendered from
// the sources' own clock (the same samples on any machine) and measured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixRender.h"
#include "tests/support/game/GameFixture.h"
#include "tools/mixmeter/Capture.h"

namespace {

constexpr double StepSeconds = 0.05;
constexpr int FramesPerSecond = 20;

// At each frame, the sounds the fight starts then.
std::multimap<int, std::function<void(AudioManager&)>> Fight() {
    std::multimap<int, std::function<void(AudioManager&)>> at;
    auto sfx = [&at](double seconds, std::string name) {
        at.emplace(static_cast<int>(seconds * FramesPerSecond), [name](AudioManager& a) { a.PlaySFX(name); });
    };
    // The approach: the music and the opening alone.
    at.emplace(0, [](AudioManager& a) { a.BGMPlay("Day-Map-Music_1"); });
    sfx(1.0, "Player - Start1");
    sfx(2.6, "Player-Start2");
    sfx(4.5, "Player - Start3");
    sfx(7.0, "Birds");
    // The fight: attack mashed in bursts (bite and swipe in turn, each landing or missing),
    // prey breaking into a run, the predator bitten, kills, a level gained, one roar.
    for (double t = 10.0; t < 34.0; t += 2.0) {
        for (int press = 0; press < 5; ++press) {
            const double at = t + press * 0.1;
            sfx(at, press % 2 ? "Player-Swipe" : "Player-Attack");
            sfx(at, press == 4 ? "Attack-Miss" : (press % 2 ? "Hit-Light" : "Hit-Heavy"));
        }
        sfx(t + 0.6, "Player-Jump");
        sfx(t + 1.2, "Player-Hurt");
    }
    for (double t = 10.5; t < 34.0; t += 4.0) {
        sfx(t, "Rabbit-Death");
        sfx(t, "Energy-Low");
    }
    for (double t = 13.0; t < 34.0; t += 5.0) {
        sfx(t, "Hit-Medium");
        sfx(t, "Mammoth-Death");
    }
    sfx(16.3, "Player-Roar");
    sfx(23.1, "Level-Up");
    sfx(25.0, "Player-Food-Pickup");
    sfx(26.0, "Eat-Sound");
    sfx(29.2, "Button-Sound");
    // Afterwards, the wild again.
    sfx(36.0, "Stream");
    return at;
}

meter::Signal AsSignal(const engine::MixRender& render) {
    meter::Signal s;
    s.rate = render.Rate();
    s.channels = 2;
    for (int16_t v : render.Samples())
        s.samples.push_back(static_cast<float>(v) / 32768.0f);
    return s;
}

void WriteRaw(const std::filesystem::path& file, const std::vector<int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    for (int16_t v : samples) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>((v >> 8) & 0xff));
    }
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

    // The whole mix, and two of its parts to weigh the music against the effects.
    // The effects are the pool on the manager's node; the wild's bed, on a child, is neither.
    const auto isMusic = [](const engine::AudioSource& s) { return AudioManager::audioBGM.Is(&s); };
    engine::MixRender whole(engine::MixRender::DeviceBus());
    engine::MixRender music(engine::MixRender::DeviceBus(), isMusic);
    engine::MixRender effects(engine::MixRender::DeviceBus(), [audio, isMusic](const engine::AudioSource& s) {
        return &s.GetNode() == &audio->GetNode() && !isMusic(s);
    });
    const auto fight = Fight();
    for (int frame = 0; frame < 40 * FramesPerSecond; ++frame) {
        auto [first, last] = fight.equal_range(frame);
        for (auto it = first; it != last; ++it)
            it->second(*audio);
        for (engine::MixRender* render : {&whole, &music, &effects})
            render->Capture(*system, StepSeconds);
        game.Frames(1, StepSeconds);
    }
    // For listening and for a spectrogram: SW_MIX_OUT=DIR writes the three as raw captures.
    if (const char* dir = std::getenv("SW_MIX_OUT")) {
        WriteRaw(std::filesystem::path(dir) / "battle.raw", whole.Samples());
        WriteRaw(std::filesystem::path(dir) / "battle-music.raw", music.Samples());
        WriteRaw(std::filesystem::path(dir) / "battle-effects.raw", effects.Samples());
    }

    const auto report = meter::Measure(AsSignal(whole), AsSignal(music), AsSignal(effects));
    EXPECT_EQ(report.clippedSamples, 0);
    EXPECT_LE(report.truePeakDb, -1.0);
    EXPECT_GE(report.loudnessRange, 3.0);
    EXPECT_LT(report.integratedLufs, -12.0);  // not a wall
    EXPECT_GT(report.integratedLufs, -26.0);  // and not lost
    // While effects sound the music makes way, yet is still there under them.
    EXPECT_LE(report.musicShareLu, -4.0);
    EXPECT_GE(report.musicShareLu, -16.0);
    RecordProperty("mix", meter::ToJson(report));
}

}  // namespace
