// Loading clips by resource path and by folder: names, lengths, the cache and
// what a missing or broken file gives.
#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AudioWorld;
using audiotest::LogCapture;
using audiotest::ScratchDir;
using audiotest::WriteBytes;
using audiotest::WriteTone;
using engine::LogLevel;

// One generated WAV and what the loaded clip must report. Rates and channel counts differ so that
// a length worked out for one fixed format fails: 0.5 s at 22050 Hz is 11025 frames, 3 s at 44100
// Hz is 132300.
struct ToneCase {
    const char* path;  // resource path; the file is path + ".wav"
    double seconds;
    int rate;
    int channels;
    const char* name;
};

TEST(AudioClipTest, LoadsNameAndLengthWhateverTheFileFormat) {
    AudioWorld w(ScratchDir());
    // The Samples() check below needs an open mixer; without one a clip still has a length but no
    // samples.
    ASSERT_TRUE(w.audio->DeviceOpen());
    const ToneCase cases[] = {
        {"Sounds/Button", 0.5, 22050, 1, "Button"},
        {"AudioClip/Player - Start1", 3.0, 44100, 2, "Player - Start1"},
        {"AudioClip/Level-Up", 1.25, 11025, 1, "Level-Up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WriteTone(w.root / (std::string(c.path) + ".wav"), c.seconds, c.rate, c.channels);
        auto clip = w.Clip(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.name);
        // A file holds whole frames, so some lengths cannot be exact: 1.25 s at 11025 Hz would be
        // 13781.25 frames. The tolerance of a millisecond covers about 11 frames at that rate.
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-3);
        EXPECT_NE(clip->Samples(), nullptr);
        EXPECT_NE(clip->ToString().find(c.name), std::string::npos);
    }
}

TEST(AudioClipTest, OneClipPerResolvedFile) {
    AudioWorld w(ScratchDir());
    auto first = w.Clip("Sounds/Short");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(w.Clip("Sounds/Short"), first);
    EXPECT_EQ(w.Clip("Sounds//Short"), first);
    EXPECT_NE(w.Clip("Sounds/Long"), first);
    // Three spellings were asked for, but the doubled slash resolves to the same file, leaving
    // Short and Long.
    EXPECT_EQ(engine::AudioClipLibrary::Of(*w.engine).CachedCount(), 2u);
}

TEST(AudioClipTest, MissingOrBrokenFilesLogTheirPathAndGiveNothing) {
    AudioWorld w(ScratchDir());
    WriteBytes(w.root / "Sounds/Broken.wav", "RIFF....WAVEjunk");
    WriteBytes(w.root / "Sounds/Text.ogg", "not a sound at all");
    for (const char* path : {"Sounds/Nope", "Sounds/Broken", "Sounds/Text", "../Sounds/Short", ""}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so an error logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(w.Clip(path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    }
    // A failure is not remembered: once the file is fixed, it loads.
    WriteTone(w.root / "Sounds/Broken.wav", 0.25);
    auto fixed = w.Clip("Sounds/Broken");
    ASSERT_NE(fixed, nullptr);
    EXPECT_NEAR(fixed->Length(), 0.25, 1e-3);
}

TEST(AudioClipTest, LoadAllGivesTheFolderInNameOrderWithoutBrokenFiles) {
    AudioWorld w(ScratchDir());
    WriteTone(w.root / "AudioClip/b.wav", 0.1);
    WriteTone(w.root / "AudioClip/Level-Up.wav", 0.2);
    WriteTone(w.root / "AudioClip/A.wav", 0.3);
    WriteBytes(w.root / "AudioClip/Broken.wav", "garbage");
    WriteBytes(w.root / "AudioClip/notes.txt", "ignored");
    WriteTone(w.root / "AudioClip/Nested/Deep.wav", 0.1);

    LogCapture log;
    auto clips = engine::LoadAllAudioClips("AudioClip");
    std::vector<std::string> names;
    for (const auto& c : clips)
        names.push_back(c->Name());
    // Order is by character code, capitals first: "A", "L", then "b"; ignoring case would put "b"
    // second. The text file and the clip in the nested folder are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "Level-Up", "b"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip/Broken"));
    // Loading a folder shares the cache with single loads, so both give the same object.
    EXPECT_EQ(clips[1], w.Clip("AudioClip/Level-Up"));
    EXPECT_TRUE(engine::LoadAllAudioClips("NoSuchFolder").empty());
}

TEST(AudioClipTest, WithoutAMixerAWaveIsStillMeasured) {
    AudioWorld w(ScratchDir(), /*withSystem=*/false);
    // Zero means that nobody has the mixer open. One left open by an earlier test would make the
    // Samples() check below meaningless.
    ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    auto clip = w.Clip("Sounds/Long");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), nullptr);
    EXPECT_NEAR(clip->Length(), AudioWorld::Long, 1e-3);
}

}  // namespace
