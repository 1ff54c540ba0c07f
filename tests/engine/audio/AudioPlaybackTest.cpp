// A sound player's logical state on the engine clock and the mixer channel
// that follows it: play, pause, resume, stop, ending, looping, volume.
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioListener.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AudioWorld;
using audiotest::ScratchDir;
using engine::AudioSource;

// Googletest builds a new fixture for each test, so each gets its own engine, and ScratchDir can
// already read the running test's name.
class AudioPlaybackTest : public ::testing::Test {
protected:
    AudioWorld w{ScratchDir()};
};

TEST_F(AudioPlaybackTest, PlayPauseUnPauseStopMoveTimeAndChannel) {
    AudioSource* s = w.AddSource("Player", "Sounds/Long");
    EXPECT_FALSE(s->IsPlaying());

    s->Play();
    // Play was called between frames, so all three frames of 0.1 s count and the time is 0.3.
    w.Run(3);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.3, 1e-6);
    const int ch = s->Channel();
    ASSERT_GE(ch, 0);
    EXPECT_EQ(Mix_Playing(ch), 1);
    EXPECT_EQ(Mix_Paused(ch), 0);

    s->Pause();
    w.Run(2);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    EXPECT_NEAR(s->Time(), 0.3, 1e-6);
    // Mix_Playing also reports 1 for a paused channel, so the pause has to be checked with
    // Mix_Paused.
    EXPECT_EQ(Mix_Paused(ch), 1);

    s->UnPause();
    w.Run(2);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.5, 1e-6);
    EXPECT_EQ(Mix_Paused(ch), 0);

    // Play restarts from the beginning, also out of a pause.
    s->Pause();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0);
    // Checked before another frame runs: Play itself takes the paused channel again and resumes
    // it, without claiming a second one.
    EXPECT_EQ(s->Channel(), ch);
    EXPECT_EQ(Mix_Paused(ch), 0);
    w.Run(1);
    EXPECT_NEAR(s->Time(), 0.1, 1e-6);

    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    EXPECT_EQ(s->Time(), 0.0);
    EXPECT_EQ(s->Channel(), -1);
    EXPECT_EQ(Mix_Playing(ch), 0);
    EXPECT_EQ(w.audio->ChannelsInUse(), 0);

    s->UnPause();  // nothing to resume
    w.Run(1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(w.audio->TrackedCount(), 0u);
}

TEST_F(AudioPlaybackTest, TimeStartsCountingTheFrameAfterPlay) {
    // Started inside a frame (a frame tick, a timed call): that frame's time had already passed.
    AudioSource* s = w.AddSource("Player", "Sounds/Long");
    // A delay of 0 makes the call run inside the next frame. That frame leaves the time at 0.0 and
    // the one after brings it to 0.1.
    w.engine->scheduler.Invoke(
        nullptr, [s] { s->Play(); }, 0.0f);
    w.Run(1);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0);
    w.Run(1);
    EXPECT_NEAR(s->Time(), 0.1, 1e-6);
}

TEST_F(AudioPlaybackTest, NonLoopingClipStopsOnceItsLengthHasPassedWhateverTheTimeScale) {
    // Menus set the time scale to 0 and the music must go on.
    for (float scale : {1.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        // The source must follow unscaled time. With scaled time, a factor of 0 would never end
        // the clip and a factor of 3 would end it in the second frame, at 0.6 s.
        w.engine->time.SetTimeScale(scale);
        AudioSource* s = w.AddSource("Effect", "Sounds/Short");
        s->Play();
        w.Run(4);
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_NEAR(s->Time(), 0.4, 1e-6);
        // The fifth frame reaches 0.5 s, exactly the clip's length, and that already counts as the
        // end.
        w.Run(1);
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_EQ(s->Time(), 0.0);
        EXPECT_EQ(s->Channel(), -1);
        EXPECT_EQ(w.audio->ChannelsInUse(), 0);
    }
}

TEST_F(AudioPlaybackTest, LoopingWrapsAndEndsAfterThePassWhenLoopIsSwitchedOff) {
    AudioSource* s = w.AddSource("Music", "Sounds/Short");
    s->SetLoop(true);
    s->Play();
    // Twelve frames make 1.2 s, which is two passes of 0.5 s and 0.2 s into the third.
    w.Run(12);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.2, 1e-5);
    ASSERT_GE(s->Channel(), 0);
    EXPECT_EQ(Mix_Playing(s->Channel()), 1);

    s->SetLoop(false);
    // From 0.2 s two frames reach 0.4 s, still inside the pass; the third reaches 0.5 s and ends
    // it instead of wrapping.
    w.Run(2);
    EXPECT_TRUE(s->IsPlaying());
    w.Run(1);
    EXPECT_FALSE(s->IsPlaying());

    // Switched on while playing once through: the channel is restarted looping at the wrap.
    s->Play();
    s->SetLoop(true);
    // 0.7 s is one wrap at 0.5 s plus 0.2 s.
    w.Run(7);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.2, 1e-5);
    EXPECT_EQ(Mix_Playing(s->Channel()), 1);
}

TEST_F(AudioPlaybackTest, ChangingTheClipStopsTheSoundAndPlayWithoutClipDoesNothing) {
    AudioSource* s = w.AddSource("Player", "Sounds/Long");
    s->Play();
    w.Run(2);
    // Looking the path up a second time must yield what SetClip takes for the same clip, or the
    // sound would be cut.
    s->SetClip(w.Clip("Sounds/Long"));  // the same clip: goes on
    EXPECT_TRUE(s->IsPlaying());
    s->SetClip(w.Clip("Sounds/Short"));
    EXPECT_FALSE(s->IsPlaying());
    // No frame has run since the change, so SetClip itself has to give the channel back.
    EXPECT_EQ(w.audio->ChannelsInUse(), 0);

    s->SetClip(nullptr);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
}

// Volume and master are each clamped to 0..1 before they are multiplied, and mute makes the result
// 0. So 2.0 with master 0.5 gives 0.5, not 1.0.
struct VolumeCase {
    float volume;
    bool mute;
    float master;
    float effective;
};

TEST_F(AudioPlaybackTest, VolumeMuteAndListenerVolumeCombineOnThePlayingChannel) {
    AudioSource* s = w.AddSource("Player", "Sounds/Long");
    s->Play();
    const int ch = s->Channel();
    ASSERT_GE(ch, 0);
    const VolumeCase cases[] = {
        {1.0f, false, 1.0f, 1.0f},  {0.5f, false, 1.0f, 0.5f}, {0.5f, false, 0.5f, 0.25f},
        {1.0f, true, 1.0f, 0.0f},   {0.8f, false, 0.0f, 0.0f}, {2.0f, false, 0.5f, 0.5f},
        {-1.0f, false, 1.0f, 0.0f}, {1.0f, false, 7.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " mute " << c.mute << " master " << c.master);
        s->SetVolume(c.volume);
        s->SetMute(c.mute);
        // The listener volume is static, shared by all sources, and must reach a channel that is
        // already playing without a frame in between.
        engine::AudioListener::SetVolume(c.master);
        EXPECT_FLOAT_EQ(s->EffectiveVolume(), c.effective);
        // Passing -1 reads the mixer's volume without setting it; an effective 0.25 of 128 is 32.
        EXPECT_EQ(Mix_Volume(ch, -1), std::lround(c.effective * MIX_MAX_VOLUME));
    }
    // The source keeps its own volume under a mute, and a new run starts at full listener volume.
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    engine::AudioListener::SetVolume(0.0f);
    // The static volume outlives any one system, so constructing a system has to put the 0.0 set
    // above back to 1.0.
    engine::AudioSystem second(*w.engine);
    EXPECT_FLOAT_EQ(engine::AudioSystem::MasterVolume(), 1.0f);
}

TEST_F(AudioPlaybackTest, ManyMoreSourcesThanTheMixersDefaultChannelsAllPlay) {
    std::vector<AudioSource*> sources;
    // Three times the starting number of channels, so the system has to add more while sources are
    // playing.
    for (int i = 0; i < 3 * engine::AudioSystem::InitialChannels; ++i) {
        sources.push_back(w.AddSource("Effect" + std::to_string(i), "Sounds/Long"));
    }
    for (auto* s : sources)
        s->Play();
    w.Run(2);
    std::set<int> channels;
    for (auto* s : sources) {
        EXPECT_TRUE(s->IsPlaying());
        ASSERT_GE(s->Channel(), 0);
        EXPECT_EQ(Mix_Playing(s->Channel()), 1);
        EXPECT_EQ(w.audio->ChannelOwner(s->Channel()), s);
        channels.insert(s->Channel());
    }
    // A set drops duplicates, so equal sizes prove that no two sources share a channel.
    EXPECT_EQ(channels.size(), sources.size());
    EXPECT_GE(w.audio->ChannelCount(), static_cast<int>(sources.size()));

    // Freed channels are taken again before any more are made.
    const int count = w.audio->ChannelCount();
    for (auto* s : sources)
        s->Stop();
    EXPECT_EQ(w.audio->ChannelsInUse(), 0);
    for (auto* s : sources)
        s->Play();
    EXPECT_EQ(w.audio->ChannelCount(), count);
    EXPECT_EQ(w.audio->ChannelsInUse(), static_cast<int>(sources.size()));
}

}  // namespace
