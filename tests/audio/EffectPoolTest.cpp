#include <gtest/gtest.h>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/support/game/GameFixture.h"

namespace {

struct EffectPool : ::testing::Test {
    testsupport::GameWorld game;
    AudioManager* audio = nullptr;
    void SetUp() override {
        game.StartUp();
        audio = MainFacade::Instance().GetManager<AudioManager>(ManagerName::AudioManager);
    }
    std::vector<engine::AudioSource*> Playing() {
        std::vector<engine::AudioSource*> out;
        for (auto* s : audio->GetNode().GetComponents<engine::AudioSource>())
            if (s->IsPlaying()) out.push_back(s);
        return out;
    }
};

TEST_F(EffectPool, APlayerBeingDestroyedIsNeverTaken) {
    auto* doomed = audio->GetNode().AddComponent<engine::AudioSource>();
    // The menu music holds the music player (on this node here), so effects go to doomed first.
    audio->PlaySFX("Player-Attack");
    game.Frames(600);  // done playing
    game.engine->world.Destroy(doomed);
    audio->PlaySFX("Player-Jump");
    audio->PlaySFX("Eat-Sound");
    EXPECT_FALSE(doomed->IsPlaying());
    EXPECT_EQ(Playing().size(), 3u);  // the music and two players added in doomed's place
    game.Frames(1);                   // doomed is gone now
    audio->PlaySFX("Drink-Sound");
    EXPECT_EQ(Playing().size(), 4u);
}

TEST_F(EffectPool, PlayersAddedOrRemovedByOthersAreSeen) {
    audio->PlaySFX("Player-Attack");
    game.Frames(600);
    // Another player added and an idle one removed in the same frame: the count stays, the pool must not.
    auto* music = AudioManager::audioBGM.Get();
    ASSERT_TRUE(music);
    auto* added = audio->GetNode().AddComponent<engine::AudioSource>();
    game.engine->world.DestroyImmediate(music);
    audio->PlaySFX("Player-Jump");
    EXPECT_TRUE(added->IsPlaying());
    EXPECT_EQ(Playing().size(), 1u);
}

}  // namespace
