/*
 * Tests the game scene's AudioManager and the shell's BKMusic on a GameWorld advanced frame by
 * frame. SceneAudio starts the game, takes the manager from MainFacade and reads results from the
 * AudioSource components on the manager's node. ShellAudio builds a BKMusic node by hand and
 * follows one-shot sounds through their tagged temporary nodes. Frames run at 60 a second, so the
 * frame counts below are lengths of time.
 */
#include <gtest/gtest.h>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "audio/BKMusic.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/GameManager.h"
#include "shell/BrawnManager.h"
#include "tests/support/game/GameFixture.h"

namespace {

using testsupport::GameWorld;

struct SceneAudio : ::testing::Test {
    GameWorld game;
    AudioManager* audio = nullptr;
    void SetUp() override {
        game.StartUp();
        audio = MainFacade::Instance().GetManager<AudioManager>(ManagerName::AudioManager);
    }
    // Collected anew at each call, because PlaySFX may add players. The music player is among them
    // unless a main camera carries it, so sizes here can include one source that is not an effect
    // player.
    std::vector<engine::AudioSource*> Pool() { return audio->GetNode().GetComponents<engine::AudioSource>(); }
};

TEST_F(SceneAudio, EveryNamedClipIsThereAndUnknownNamesAreIgnored) {
    for (const char* name : {"Menu-Music",
                             "Day-Map-Music_1",
                             "Player - Start1",
                             "Player-Start2",
                             "Player - Start3",
                             "Level-Up",
                             "Button-Sound",
                             "Portal-Sound",
                             "Player-Food-Pickup",
                             "Player-Food-Drop",
                             "Eat-Sound",
                             "Drink-Sound",
                             "Player-Attack",
                             "Player-Jump",
                             "Food-Eaten-Completely",
                             "Player-Death",
                             "Player - Game - Over",
                             "Rabbit-Death",
                             "Energy-Low",
                             "Mammoth-Death"}) {
        EXPECT_TRUE(AudioManager::_DicAudio.count(name)) << name;
    }
    EXPECT_GE(audio->RandomClipArray.size(), 3u);
    // Taken before the unknown names are played, so that a player added for a clip that does not
    // exist would show in the count.
    size_t before = Pool().size();
    audio->PlaySFX("No-Such-Clip");
    audio->PlaySFX("");
    audio->BGMPlay("No-Such-Clip");
    EXPECT_EQ(Pool().size(), before);
    for (auto* s : Pool())
        EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SceneAudio, FiveEffectsInOneFrameOnAPoolOfTwo) {
    // Without a main camera the music player sits on the manager's node: one, plus one more.
    audio->GetNode().AddComponent<engine::AudioSource>();
    ASSERT_EQ(Pool().size(), 2u);
    // Both players are idle, so two effects take them and the other three each add one: 2 + 3 = 5.
    // The names must differ, since the manager limits how many voices one clip may have and
    // repeats could be dropped.
    for (const char* name : {"Player-Attack", "Player-Jump", "Eat-Sound", "Drink-Sound", "Portal-Sound"}) {
        audio->PlaySFX(name);
    }
    auto pool = Pool();
    ASSERT_EQ(pool.size(), 5u);
    for (auto* s : pool)
        EXPECT_TRUE(s->IsPlaying());
    game.Frames(600);  // all done
    audio->PlaySFX("Level-Up");
    EXPECT_EQ(Pool().size(), 5u);  // the pool never shrinks, and idle players are reused
}

TEST_F(SceneAudio, MusicRestartsAndVolumesApply) {
    audio->BGMPlay("Menu-Music");
    // One second of play, enough to be well past 0.5. After the second BGMPlay no frame runs
    // before the check, so a restart reads exactly 0.0, while a call that let the same clip carry
    // on would not.
    game.Frames(60);
    engine::AudioSource* music = AudioManager::audioBGM.Get();
    ASSERT_TRUE(music);
    EXPECT_GT(music->Time(), 0.5);
    audio->BGMPlay("Menu-Music");
    EXPECT_EQ(music->Time(), 0.0);
    EXPECT_TRUE(music->Loop());
    audio->SetBGVolume(0.5f);
    EXPECT_EQ(music->Volume(), 0.5f);
    audio->PlaySFX("Player-Attack");
    audio->SetSFXVolume(0.25f);  // the music player is in the pool here, so it follows too
    for (auto* s : Pool())
        EXPECT_EQ(s->Volume(), 0.25f);
    audio->StopBGMPlay();
    EXPECT_FALSE(music->IsPlaying());
}

// The effects are decoded as the scene is built, so no first play reads a file in a frame; the
// long loops stream and are never held whole.
TEST_F(SceneAudio, EffectsAreReadyFromTheStartAndTheLoopsStream) {
    for (const char* loop : {"Menu-Music", "Day-Map-Music_1", "Wild-Bed"}) {
        SCOPED_TRACE(loop);
        // Stops the test on a missing name, because operator[] below would insert an empty entry
        // for it and then follow that.
        ASSERT_TRUE(AudioManager::_DicAudio.count(loop));
        EXPECT_TRUE(AudioManager::_DicAudio[loop]->Streamed());
        EXPECT_FALSE(AudioManager::_DicAudio[loop]->Decoded());
    }
    for (const auto* clips : {&audio->AudioClipArray, &audio->RandomClipArray}) {
        // Either state will do: a streamed clip is never held whole, and a decoded one has nothing
        // left to do at its first play.
        for (const auto& clip : *clips)
            EXPECT_TRUE(clip->Streamed() || clip->Decoded()) << clip->Name();
    }
    // The counter already includes the decoding done while the scene was built, so the plays below
    // are compared with this value and not with zero. The two frames after them give a late
    // decoding the chance to show.
    const uint64_t decodings = engine::AudioClip::Decodings();
    audio->BGMPlay("Day-Map-Music_1");
    audio->PlaySFX("Player-Attack");
    audio->PlayRandomSFX();
    game.Frames(2);
    EXPECT_EQ(engine::AudioClip::Decodings(), decodings);
    EXPECT_TRUE(AudioManager::audioBGM.Get()->IsPlaying());
}

TEST_F(SceneAudio, TheMainCameraCarriesTheMusicPlayerWhenItHasOne) {
    // The manager settles on its music player when it is added, and at StartUp there was no main
    // camera. The scene is therefore released and the manager added again, once a tagged camera
    // with a source exists.
    MainFacade::Instance().ReleaseGameScene();
    engine::Node* camera = game.engine->world.CreateNode("Main Camera");
    camera->SetTag("MainCamera");
    auto* cameraPlayer = camera->AddComponent<engine::AudioSource>();
    size_t before = audio->GetNode().GetComponents<engine::AudioSource>().size();
    MainFacade::Instance().AddManager<AudioManager>(ManagerName::AudioManager);
    EXPECT_EQ(AudioManager::audioBGM.Get(), cameraPlayer);
    EXPECT_EQ(audio->GetNode().GetComponents<engine::AudioSource>().size(), before);  // none added
}

TEST_F(SceneAudio, AmbientSoundsOnlyDuringBattle) {
    auto* flow = MainFacade::Instance().AddManager<GameManager>(ManagerName::GameManager);
    game.Frames(60 * 16);  // one ambient step in the main menu: nothing
    for (auto* s : Pool()) {
        for (const auto& clip : audio->RandomClipArray)
            EXPECT_FALSE(s->IsPlaying() && s->Clip() == clip);
    }
    flow->SetGameState(GameState::GameInit);  // refills the vitals that decay in battle
    flow->SetGameState(GameState::Battle);
    // Fifteen seconds, 900 frames, in which an ambient step must fall. The sound has to be still
    // playing at the end to be seen, so a longer wait could miss it. Comparing clips keeps the
    // music and other effects from counting.
    game.Frames(60 * 15);
    bool ambient = false;
    for (auto* s : Pool()) {
        for (const auto& clip : audio->RandomClipArray)
            ambient |= s->IsPlaying() && s->Clip() == clip;
    }
    EXPECT_TRUE(ambient);
}

struct ShellAudio : ::testing::Test {
    GameWorld game;
    BKMusic* music = nullptr;
    // The game is not started here. The source and the voice names are handed to BKMusic after it
    // has been added, so its work at that moment cannot depend on either.
    void SetUp() override {
        engine::Node* node = game.engine->world.CreateNode("BKMusic");
        node->AddComponent<engine::AudioSource>();
        music = node->AddComponent<BKMusic>();
        music->bgmSource = engine::Handle<engine::AudioSource>(node->GetComponent<engine::AudioSource>());
        music->talkVoiceRes = {"Voice1", "Voice2", "Voice3", "Voice4"};
    }
    // Searches the whole world by tag, so a one-shot counts for as long as its node exists,
    // whether or not it is still sounding.
    std::vector<engine::Node*> TempNodes() { return game.engine->world.FindAllWithTag("TempSounds"); }
};

TEST_F(ShellAudio, CreationOnAFreshStoreSwitchesSoundOnAndKeepsTheNode) {
    EXPECT_EQ(BKMusic::Instance(), music);
    // The fallback of -1 would come back if nothing had been stored, so reading 1 shows that
    // creating BKMusic wrote the value.
    EXPECT_EQ(engine::Prefs().GetFloat("GameSoundValue", -1), 1.0f);
    EXPECT_EQ(engine::Prefs().GetFloat("GameMusicValue", -1), 1.0f);
    EXPECT_TRUE(music->GetNode().KeptAcrossLoads());
}

// Shell buttons still click while paused (time scale 0): their nodes go on real time.
TEST_F(ShellAudio, OneShotNodesAreCutOffAfterOneSecondOfRealTime) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
        game.engine->time.SetTimeScale(timeScale);
        music->PlaySound("Sounds/Win");  // longer than a second
        ASSERT_EQ(TempNodes().size(), 1u);
        engine::AudioSource* s = TempNodes()[0]->GetComponent<engine::AudioSource>();
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(TempNodes()[0]->Name(), "SoundTempObj");
        // 55 frames are about 0.92 s and ten more make 1.08 s, so the cut at one second falls
        // between the two checks. The same counts must hold at time scale 0.
        game.Frames(55);
        EXPECT_EQ(TempNodes().size(), 1u);
        game.Frames(10);
        EXPECT_TRUE(TempNodes().empty());
        // The second argument shortens the node's life: 0.25 s is 15 frames, so it is gone after
        // 20. That also leaves no node behind for the next time scale, which expects exactly one.
        music->PlaySound("Sounds/Button", 0.25f);
        game.Frames(20);
        EXPECT_TRUE(TempNodes().empty());
    }
}

TEST_F(ShellAudio, MusicUsesTheStoredValueAndLogsTheClip) {
    BrawnManager::Instance().SetMusicValue(0.5f);
    music->PlayMusic("AudioClip/Menu-Music");
    engine::AudioSource* s = music->bgmSource.Get();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Volume(), 0.5f);
    bool logged = false;
    // rfind from position 0 can match only at the start of the line, so this is a prefix test that
    // allows more text after it. The clip is logged without its folder.
    for (const auto& l : game.log)
        logged |= l.rfind("播放音乐Menu-Music", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(ShellAudio, StopAndOpenSoundsRestoreValuesButVoicesStayStopped) {
    music->PlayVoice();
    EXPECT_EQ(TempNodes().size(), 1u);
    // Four seconds is well past the life of a single one-shot, so a node found now belongs to a
    // later voice.
    game.Frames(60 * 4);  // voices chain on
    EXPECT_FALSE(TempNodes().empty());
    music->StopSounds();
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(BrawnManager::Instance().MusicValue(), 0.0f);
    // Gives the voice nodes time to be removed, as they need not be gone the moment StopSounds
    // returns.
    game.Frames(2);
    EXPECT_TRUE(TempNodes().empty());
    music->OpenSounds();
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(BrawnManager::Instance().SoundValue(), 1.0f);
    music->PlayVoice();  // isStopVoice stays set: the new node goes at once
    game.Frames(2);
    EXPECT_TRUE(TempNodes().empty());
}

}  // namespace
