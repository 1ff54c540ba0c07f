// The game scene's mix: voices per clip and the music making way for the big moments.
#include <gtest/gtest.h>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "audio/MusicDuck.h"
#include "engine/core/Node.h"
#include "tests/support/game/GameFixture.h"

namespace {

using testsupport::GameWorld;

struct SceneMix : ::testing::Test {
    GameWorld game;
    AudioManager* audio = nullptr;
    void SetUp() override {
        game.StartUp();
        audio = MainFacade::Instance().GetManager<AudioManager>(ManagerName::AudioManager);
    }
    int Voices(const char* name) {
        int n = 0;
        for (auto* s : audio->GetNode().GetComponents<engine::AudioSource>())
            n += s->IsPlaying() && s->Clip() && s->Clip()->Name() == name;
        return n;
    }
};

TEST_F(SceneMix, MashingOneEffectNeverStacksMoreThanTwoVoices) {
    for (int i = 0; i < 5; ++i)
        audio->PlaySFX("Player-Attack");
    EXPECT_EQ(Voices("Player-Attack"), AudioManager::VoicesPerClip);
    audio->PlaySFX("Player-Jump");  // another clip is not held back
    EXPECT_EQ(Voices("Player-Jump"), 1);
    for (int i = 0; i < 3; ++i)
        audio->PlaySFX("Button-Sound");  // every tap on a button is answered
    EXPECT_EQ(Voices("Button-Sound"), 3);
    game.Frames(600);
    audio->PlaySFX("Player-Attack");  // once they have ended, it plays again
    EXPECT_EQ(Voices("Player-Attack"), 1);
}

TEST_F(SceneMix, OpeningCuesThatLandTogetherPlayAsOne) {
    audio->PlaySFX("Player-Start2");  // the camera's second leg ends as the battle begins
    audio->PlaySFX("Player - Start3");
    EXPECT_EQ(Voices("Player-Start2") + Voices("Player - Start3"), 1);
    game.Frames(120);  // two seconds on, the next cue is heard
    audio->PlaySFX("Player - Start3");
    EXPECT_EQ(Voices("Player - Start3"), 1);
}

TEST_F(SceneMix, MusicDucksUnderABigMomentAndComesBack) {
    audio->BGMPlay("Day-Map-Music_1");
    engine::AudioSource* music = AudioManager::audioBGM.Get();
    ASSERT_TRUE(music);
    audio->PlaySFX("Player-Jump");  // an ordinary effect leaves the music alone
    game.Frames(10);
    EXPECT_FLOAT_EQ(music->MixGain(), 1.0f);

    audio->PlaySFX("Level-Up");
    game.Frames(10);
    EXPECT_FLOAT_EQ(music->MixGain(), audio::MusicDuck::DuckedGain);
    EXPECT_FLOAT_EQ(music->Volume(), audio->bgVolume);  // the player's volume is untouched
    EXPECT_LT(music->EffectiveVolume(), music->Volume());
    game.Frames(300);
    EXPECT_FLOAT_EQ(music->MixGain(), 1.0f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SceneMix, TheWildGoesOnUnderTheMapsMusicOnly) {
    auto bedPlaying = [this] {
        for (const auto& child : audio->GetNode().Children()) {
            auto* s = child->GetComponent<engine::AudioSource>();
            if (s && s->IsPlaying() && s->Clip() && s->Clip()->Name() == AudioManager::WildBed)
                return s->Loop();
        }
        return false;
    };
    game.Frames(30);  // the main menu has started its music
    audio->BGMPlay("Menu-Music");
    EXPECT_FALSE(bedPlaying());
    const size_t pool = audio->GetNode().GetComponents<engine::AudioSource>().size();
    audio->BGMPlay(AudioManager::MapMusic);
    game.Frames(30);
    EXPECT_TRUE(bedPlaying());
    EXPECT_EQ(audio->GetNode().GetComponents<engine::AudioSource>().size(), pool);  // not an effect player
    audio->BGMPlay(AudioManager::MapMusic);  // the music restarts, the wild goes on
    EXPECT_TRUE(bedPlaying());
    audio->StopBGMPlay();
    EXPECT_FALSE(bedPlaying());
    audio->BGMPlay(AudioManager::MapMusic);
    audio->BGMPlay("Menu-Music");
    EXPECT_FALSE(bedPlaying());
}

TEST(MusicDuck, HoldsForTheEffectThenGlidesBack) {
    audio::MusicDuck duck;
    duck.Trigger(0.3f);
    EXPECT_FLOAT_EQ(duck.Step(0.0f), 1.0f);  // a frame without time changes nothing
    EXPECT_LT(duck.Step(0.02f), 1.0f);       // on its way down, not a jump
    EXPECT_GT(duck.Gain(), audio::MusicDuck::DuckedGain);
    EXPECT_FLOAT_EQ(duck.Step(0.1f), audio::MusicDuck::DuckedGain);
    duck.Trigger(0.05f);  // a shorter effect does not cut the hold short
    EXPECT_FLOAT_EQ(duck.Step(0.1f), audio::MusicDuck::DuckedGain);
    duck.Step(0.09f);  // hold over
    const float rising = duck.Step(0.1f);
    EXPECT_GT(rising, audio::MusicDuck::DuckedGain);
    EXPECT_LT(rising, 1.0f);
    EXPECT_FLOAT_EQ(duck.Step(1.0f), 1.0f);
    duck.Trigger(60.0f);  // a long clip ducks for a bounded time only
    duck.Step(audio::MusicDuck::LongestHold + 0.01f);
    EXPECT_GT(duck.Step(0.1f), audio::MusicDuck::DuckedGain);
}

}  // namespace
