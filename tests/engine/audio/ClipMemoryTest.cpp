// What a clip costs in memory and that the mixer still plays its very samples: clips measured at
// load and decoded compact on first use, long ones streamed, and the decoded cache trimmed at a
// scene load and past a budget.
#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/audio/ClipSamples.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/WaveHeader.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AudioWorld;
using audiotest::ScratchDir;
using audiotest::WriteBytes;
using audiotest::WriteTone;

TEST(ClipMemory, AClipIsMeasuredAtLoadAndDecodedCompactAtTheMixersRateOnFirstUse) {
    AudioWorld w(ScratchDir());
    ASSERT_TRUE(w.audio->DeviceOpen());
    struct Case {
        const char* path;
        double seconds;
        int rate;
        int channels;
    };
    const Case cases[] = {
        {"Sounds/Mono22", 0.5, 22050, 1},
        {"Sounds/Mono44", 1.0, 44100, 1},
        {"Sounds/Stereo44", 0.75, 44100, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WriteTone(w.root / (std::string(c.path) + ".wav"), c.seconds, c.rate, c.channels);
        const size_t before = engine::ClipSamples::LiveBytes();
        auto clip = w.Clip(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->Decoded());
        EXPECT_EQ(engine::ClipSamples::LiveBytes(), before);
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-6);

        auto samples = clip->Samples();
        ASSERT_NE(samples, nullptr);
        EXPECT_TRUE(clip->Decoded());
        EXPECT_EQ(samples->Rate(), 44100);
        EXPECT_EQ(samples->Channels(), c.channels);
        EXPECT_NEAR(static_cast<double>(samples->Frames()), c.seconds * 44100, 2.0);
        // 16-bit, the clip's own channels, nothing spare: what the mixer's loader held was the
        // device's stereo and then some.
        EXPECT_EQ(engine::ClipSamples::LiveBytes() - before, samples->Frames() * 2 * c.channels);
        EXPECT_EQ(clip->Samples(), samples);  // decoded once
    }
}

TEST(ClipMemory, ALongClipStreamsWhilePlayingAndIsNeverDecoded) {
    AudioWorld w(ScratchDir());
    WriteTone(w.root / "AudioClip/Loop.wav", engine::AudioClip::StreamSeconds + 1.0);
    const size_t before = engine::ClipSamples::LiveBytes();
    engine::AudioSource* music = w.AddSource("Music", "AudioClip/Loop");
    ASSERT_TRUE(music->Clip()->Streamed());
    music->SetLoop(true);
    music->Play();
    w.Run(5);
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_GE(music->Channel(), 0);
    EXPECT_EQ(Mix_Playing(music->Channel()), 1);
    EXPECT_EQ(music->Clip()->Samples(), nullptr);
    EXPECT_EQ(engine::ClipSamples::LiveBytes(), before);
}

// What the mixer sums, before the master bus: the channels' effects have run by then.
class MixCapture {
public:
    explicit MixCapture(size_t frames) : wanted(frames) {
        Mix_RegisterEffect(MIX_CHANNEL_POST, &MixCapture::Effect, nullptr, this);
    }
    ~MixCapture() { Mix_UnregisterEffect(MIX_CHANNEL_POST, &MixCapture::Effect); }

    // Interleaved stereo from the first sound on; waits for the mixer to have made that much.
    std::vector<int16_t> Sound() {
        std::unique_lock lock(mutex);
        // A safety net only: the dummy driver mixes in real time, a few hundred ms here.
        const bool done = filled.wait_for(lock, std::chrono::seconds(60), [this] { return Enough(); });
        EXPECT_TRUE(done);
        return captured;
    }

private:
    bool Enough() const { return captured.size() >= wanted * 2; }
    static void Effect(int, void* stream, int bytes, void* self) {
        auto* me = static_cast<MixCapture*>(self);
        const auto* pcm = static_cast<const int16_t*>(stream);
        std::lock_guard lock(me->mutex);
        for (int i = 0; i + 1 < bytes / 2 && !me->Enough(); i += 2) {
            if (me->captured.empty() && pcm[i] == 0 && pcm[i + 1] == 0) continue;
            me->captured.push_back(pcm[i]);
            me->captured.push_back(pcm[i + 1]);
        }
        if (me->Enough()) me->filled.notify_all();
    }

    size_t wanted;
    std::mutex mutex;
    std::condition_variable filled;
    std::vector<int16_t> captured;
};

TEST(ClipMemory, TheMixerPlaysTheClipsOwnSamplesOnBothSides) {
    // A decoded one-shot and a streamed loop that is converted as it plays.
    struct Case {
        const char* path;
        double seconds;
        int rate;
    };
    const Case cases[] = {
        {"Sounds/Effect", 0.5, 44100},
        {"AudioClip/Music", engine::AudioClip::StreamSeconds + 0.5, 22050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        AudioWorld w(ScratchDir());
        ASSERT_TRUE(w.audio->DeviceOpen());
        const auto file = w.root / (std::string(c.path) + ".wav");
        WriteTone(file, c.seconds, c.rate);
        const auto expected = engine::DecodeClipFile(file).samples;
        ASSERT_NE(expected, nullptr);
        constexpr size_t Frames = 8000;
        MixCapture capture(Frames);
        engine::AudioSource* source = w.AddSource("Player", c.path);
        source->Play();
        const std::vector<int16_t> heard = capture.Sound();
        ASSERT_EQ(heard.size(), Frames * 2);
        // The capture starts at the first sound, where the tone leaves zero; the mixer sums at half
        // level (the headroom).
        int worst = 1 << 16;
        for (size_t from = 0; from < 4; ++from) {
            int off = 0;
            for (size_t f = 0; f < Frames; ++f) {
                ASSERT_EQ(heard[2 * f], heard[2 * f + 1]) << "frame " << f;
                off = std::max(off, std::abs(heard[2 * f] - expected->At(f + from, 0) / 2));
            }
            worst = std::min(worst, off);
        }
        EXPECT_LE(worst, 1);
    }
}

TEST(ClipMemory, AStreamRunsOnThroughItsLoopOrEndsWithTheClip) {
    const auto dir = ScratchDir();
    // At the mixer's rate the converter passes samples through, so the seam can be compared exactly.
    WriteTone(dir / "Loop.wav", 0.1, 44100);
    std::string error;
    const auto wave = engine::ReadWaveHeader(dir / "Loop.wav", error);
    ASSERT_TRUE(wave) << error;
    const size_t length = wave->Frames();
    std::vector<int16_t> once(length);
    {
        auto stream = engine::ClipStream::Open(dir / "Loop.wav", *wave, 44100, false, error);
        ASSERT_NE(stream, nullptr) << error;
        EXPECT_EQ(stream->Read(once.data(), length), length);
    }
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        auto stream = engine::ClipStream::Open(dir / "Loop.wav", *wave, 44100, loop, error);
        ASSERT_NE(stream, nullptr) << error;
        std::vector<int16_t> out(length * 3 + 10, 7);
        const size_t got = stream->Read(out.data(), out.size());
        if (!loop) {
            EXPECT_EQ(got, length);
            EXPECT_EQ(stream->Read(out.data(), 10), 0u);
            continue;
        }
        ASSERT_EQ(got, out.size());
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], once[i % length]) << "frame " << i;
    }
}

TEST(ClipMemory, HeadersThatCannotBeStreamedOrReadAreTold) {
    const auto dir = ScratchDir();
    WriteBytes(dir / "Short.wav", "RIFF....WAVEfmt ");
    WriteBytes(dir / "NoWave.wav", "RIFF....AVI LIST");
    std::string error;
    EXPECT_FALSE(engine::ReadWaveHeader(dir / "Short.wav", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(engine::ReadWaveHeader(dir / "NoWave.wav", error));
    EXPECT_FALSE(engine::ReadWaveHeader(dir / "Missing.wav", error));
    WriteTone(dir / "Good.wav", 0.25, 22050, 2);
    const auto wave = engine::ReadWaveHeader(dir / "Good.wav", error);
    ASSERT_TRUE(wave);
    EXPECT_TRUE(wave->Streamable());
    EXPECT_EQ(wave->Frames(), 5513u);
    engine::WaveHeader eightBit = *wave;
    eightBit.bitsPerSample = 8;
    EXPECT_EQ(engine::ClipStream::Open(dir / "Good.wav", eightBit, 44100, false, error), nullptr);
}

struct ClipCache : ::testing::Test {
    AudioWorld w{ScratchDir()};
    void SetUp() override {
        WriteBytes(w.root / "Scenes/First.json", R"({"roots": []})");
        WriteBytes(w.root / "Scenes/Second.json", R"({"roots": []})");
        for (const char* name : {"A", "B", "C"})
            WriteTone(w.root / "Sounds" / (std::string(name) + ".wav"), 0.5, 44100);
    }
    engine::AudioClipLibrary& Library() { return engine::AudioClipLibrary::Of(*w.engine); }
};

TEST_F(ClipCache, ASceneLoadLetsGoWhatNeitherTheNewSceneNorAPlayerAskedFor) {
    ASSERT_TRUE(w.engine->scenes.LoadSceneNow("First"));
    // Playing on a node that outlives the scene.
    engine::AudioSource* playing = w.AddSource("Kept", "Sounds/A");
    w.engine->world.KeepAcrossLoads(&playing->GetNode());
    playing->SetLoop(true);
    playing->Play();
    auto idle = w.Clip("Sounds/B");
    auto wanted = w.Clip("Sounds/C");
    idle->Samples();
    wanted->Samples();
    // What the new scene's creation asks for comes after the old scene's end.
    w.engine->scenes.sceneUnloading.Subscribe([&](const std::string&) { wanted->Samples(); });

    ASSERT_TRUE(w.engine->scenes.LoadSceneNow("Second"));
    EXPECT_TRUE(playing->Clip()->Decoded());
    EXPECT_FALSE(idle->Decoded());
    EXPECT_TRUE(wanted->Decoded());
    // Let go is not lost: the next play decodes it again.
    const uint64_t decodings = engine::AudioClip::Decodings();
    EXPECT_NE(idle->Samples(), nullptr);
    EXPECT_EQ(engine::AudioClip::Decodings(), decodings + 1);
}

TEST_F(ClipCache, PastTheBudgetTheLeastRecentlyUsedGoFirstButNotWhatPlays) {
    struct Case {
        const char* name;
        int budgetClips;  // how many clips' bytes the budget holds
        bool aKept, bKept, cKept;
    };
    const Case cases[] = {
        {"room for all", 3, true, true, true},
        {"room for two", 2, false, true, true},
        {"no room", 0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = w.Clip("Sounds/A");
        auto b = w.Clip("Sounds/B");
        auto cc = w.Clip("Sounds/C");
        const size_t bytes = a->Samples()->Bytes();
        engine::AudioSource* player = w.AddSource("Player", "Sounds/B");
        player->Play();  // B is used after A
        cc->Samples();
        Library().Trim(bytes * static_cast<size_t>(c.budgetClips));
        EXPECT_EQ(a->Decoded(), c.aKept);
        EXPECT_EQ(b->Decoded(), c.bKept);
        EXPECT_EQ(cc->Decoded(), c.cKept);
        w.engine->world.Destroy(&player->GetNode());
        w.Run(1);
    }
}

}  // namespace
