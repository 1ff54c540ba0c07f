// The engine clock alone decides what plays: identical runs agree, with or
// without a mixer, and the application's background pause holds everything.
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/NodeAccess.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AudioWorld;
using audiotest::LogCapture;
using audiotest::ScratchDir;
using engine::AudioSource;
using engine::LogLevel;

// What one scripted run leaves behind: the trace is compared between runs, while the two flags
// show that the script reached a loop's wrap and a clip's natural end.
struct RunTrace {
    std::string trace;  // one line per frame
    bool musicWrapped = false;
    bool effectEnded = false;
};

// A scripted stretch of game with uneven frames.
RunTrace ScriptedRun(AudioWorld& w) {
    AudioSource* music = w.AddSource("Music", "Sounds/Long");
    AudioSource* effect = w.AddSource("Effect", "Sounds/Short");
    AudioSource* voice = w.AddSource("Voice", "Sounds/Long");
    music->SetLoop(true);
    RunTrace run;
    for (int frame = 0; frame < 400; ++frame) {
        // Both readings are taken before the switch, so the frame's scripted call and its time
        // step lie between them and the checks after RunFrame.
        const double musicBefore = music->Time();
        const bool effectBefore = effect->IsPlaying();
        switch (frame) {
            case 0:
                music->Play();
                break;
            case 5:
                effect->Play();
                break;
            case 20:
                music->Pause();
                break;
            case 30:
                music->UnPause();
                break;
            case 40:
                effect->Play();
                break;
            case 50:
                voice->Play();
                break;
            case 60:
                // The scale is not set back, so the steps from frame 90 on are also taken at time
                // scale 0.
                w.engine->time.SetTimeScale(0.0f);
                break;
            case 90:
                voice->Stop();
                break;
            case 100:
                effect->SetLoop(true);
                effect->Play();
                break;
            case 200:
                engine::SetNodeActive(music->GetNode(), false);
                break;
            case 210:
                engine::SetNodeActive(music->GetNode(), true);
                music->Play();
                break;
            default:
                break;
        }
        // Steps cycle through 0.016, 0.027 and 0.038 s, so three frames take 0.081 s and all 400
        // about 10.8 s.
        w.engine->RunFrame(0.016 + 0.011 * (frame % 3));
        char line[160];
        // Times are printed to six decimals, so runs are compared as text to the microsecond, and
        // a mismatch shows the frame where they part.
        std::snprintf(line, sizeof line, "%d %d%d%d %.6f %.6f %.6f\n", frame, music->IsPlaying(),
                      effect->IsPlaying(), voice->IsPlaying(), music->Time(), effect->Time(), voice->Time());
        run.trace += line;
        run.musicWrapped |= music->IsPlaying() && music->Time() < musicBefore;
        // The script never stops or pauses the effect, so going from playing to not playing within
        // a frame means it ran out.
        run.effectEnded |= effectBefore && !effect->IsPlaying();
    }
    return run;
}

TEST(AudioClockTest, IdenticalRunsGiveTheSameStatesWithOrWithoutAMixer) {
    const auto dir = ScratchDir();
    RunTrace first, second, silent;
    {
        // Each world lives in its own block so that it gives up the device before the next one
        // asks for it.
        AudioWorld w(dir / "first");
        ASSERT_TRUE(w.audio->DeviceOpen());
        first = ScriptedRun(w);
    }
    {
        AudioWorld w(dir / "second");
        second = ScriptedRun(w);
    }
    {
        // A second system while the first holds the device gets no channels at all.
        AudioWorld holder(dir / "holder");
        // Created after the holder, so the single warning counted below comes from the second
        // system alone.
        LogCapture log;
        AudioWorld w(dir / "silent");
        EXPECT_FALSE(w.audio->DeviceOpen());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        silent = ScriptedRun(w);
        EXPECT_EQ(w.audio->ChannelCount(), 0);
    }
    // Equal traces alone would also pass if nothing ever played, so the run must have wrapped and
    // ended something.
    EXPECT_TRUE(first.musicWrapped);
    EXPECT_TRUE(first.effectEnded);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.trace, silent.trace);
}

TEST(AudioClockTest, ADeviceThatCannotOpenGivesOneWarningAndASilentMixer) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the string getenv returned; afterwards the
    // pointer only tells whether the variable was set.
    const std::string saved = before ? before : "";
    // SDL reads this variable when its audio starts, so it must be set before the world is built.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        LogCapture log;
        AudioWorld w(ScratchDir());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // Unlike a second system finding the device taken, a driver that fails still leaves a
        // mixer open, only a silent one.
        EXPECT_TRUE(w.audio->DeviceOpen());
        AudioSource* s = w.AddSource("Player", "Sounds/Short");
        s->Play();
        w.Run(5);
        // The clip runs out by the engine clock although nothing is heard, and playing it adds no
        // second warning.
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    // A variable that was not set must be removed again, since setting it to an empty text is not
    // the same; later tests in this process would see the difference.
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(AudioClockTest, TheBackgroundPauseHoldsChannelsAndTime) {
    AudioWorld w(ScratchDir());
    AudioSource* music = w.AddSource("Music", "Sounds/Long");
    AudioSource* held = w.AddSource("Held", "Sounds/Long");
    music->Play();
    held->Play();
    w.Run(2);
    held->Pause();

    w.engine->SetPaused(true);
    w.Run(5);
    EXPECT_NEAR(music->Time(), 0.2, 1e-6);
    // Asks the mixer itself: the source's time could stand still while its channel went on
    // sounding.
    EXPECT_EQ(Mix_Paused(music->Channel()), 1);

    w.engine->SetPaused(false);
    w.Run(1);  // the frame back spans the time away
    EXPECT_NEAR(music->Time(), 0.2, 1e-6);
    EXPECT_EQ(Mix_Paused(music->Channel()), 0);
    // Resuming has to go channel by channel; resuming all of them at once would also release the
    // one the game paused.
    EXPECT_EQ(Mix_Paused(held->Channel()), 1);  // paused by the game, stays paused
    w.Run(1);
    EXPECT_NEAR(music->Time(), 0.3, 1e-6);
    EXPECT_NEAR(held->Time(), 0.2, 1e-6);
}

}  // namespace
