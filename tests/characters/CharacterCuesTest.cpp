// What the fight sounds like: the attack, what it met, the predator bitten.
#include <string>
#include <vector>

#include "tests/characters/CharacterWorld.h"

namespace chartest {
namespace {

struct Cues : CharacterWorld {
    // The clips that say what an attack met; exactly one of them answers each attack.
    std::vector<std::string> OutcomesPlaying() const {
        std::vector<std::string> playing;
        for (const char* clip : {"Attack-Miss", "Hit-Light", "Hit-Medium", "Hit-Heavy"})
            if (Playing(clip)) playing.push_back(clip);
        return playing;
    }
    void Hush() {
        for (auto* s : world.Find("GameManager")->GetComponents<engine::AudioSource>())
            s->Stop();
    }
};

TEST_F(Cues, BiteAndSwipeTakeTurnsLikeTheirAnimations) {
    Frames(1);
    for (bool paw : {false, true, false}) {
        Hush();
        player->PlayerAttack();
        EXPECT_EQ(player->mAnimator->IsTriggerSet("AttackPaw"), paw);
        EXPECT_EQ(Playing("Player-Swipe"), paw);
        EXPECT_EQ(Playing("Player-Attack"), !paw);
        // Never the roar: that is the Roar button's.
        EXPECT_FALSE(Playing("Player-Roar"));
        player->PlayerIdle();
    }
}

// Animals of the shipped weights: a hare 8 kg, a wolf 45, a deer 90, a mammoth 2000.
TEST_F(Cues, AnAttackLandsByTheWeightOfTheHeaviestStruckOrWhooshesThroughAir) {
    struct Case {
        const char* name;
        std::vector<float> inReach;  // their masses
        float hp;                    // of each; 0: the template's
        const char* heard;
    };
    const Case cases[] = {
        {"nobody", {}, 0, "Attack-Miss"},
        {"a hare", {8}, 0, "Hit-Light"},
        {"a hare the blow kills", {8}, 1, "Hit-Light"},
        {"a wolf", {45}, 0, "Hit-Medium"},
        {"a deer", {90}, 0, "Hit-Medium"},
        {"a mammoth", {2000}, 0, "Hit-Heavy"},
        {"a hare beside a mammoth", {8, 2000}, 0, "Hit-Heavy"},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EnemyManager*> struck;
        float x = 2.5f;
        for (float mass : c.inReach) {
            struck.push_back(SpawnEnemy("Deer", {x, 0.5f, 0}));
            ASSERT_TRUE(struck.back() && struck.back()->mRigidboy.Get());
            struck.back()->mRigidboy->mass = mass;
            if (c.hp > 0) struck.back()->hp = c.hp;
            x += 0.5f;
        }
        Frames(1);  // the animals list themselves
        ASSERT_EQ(player->seekEnemyList.size(), struck.size());
        Hush();
        player->PlayerAttack();
        EXPECT_EQ(OutcomesPlaying(), std::vector<std::string>{c.heard});
        if (c.hp > 0) {
            EXPECT_TRUE(struck.front()->IsDead());
        }
        for (EnemyManager* e : struck)
            world.DestroyImmediate(&e->GetNode());
        player->seekEnemyList.clear();
        player->PlayerIdle();
    }
}

TEST_F(Cues, ABiteHurtsAudiblyUnlessItKills) {
    AttachGameFlow()->SetGameState(GameState::Battle);
    data->AddHP();
    EnemyManager* wolf = SpawnEnemy("Wolf", {200, 0.5f, 0});
    Frames(1);
    wolf->AttackPlayer();
    EXPECT_TRUE(Playing("Player-Hurt"));

    Hush();
    data->HP = 25;
    wolf->AttackPlayer();
    EXPECT_EQ(PlayerState(), PlayerStateConst::PlayerDiethState);
    EXPECT_TRUE(Playing("Player-Death"));
    EXPECT_FALSE(Playing("Player-Hurt"));
}

}  // namespace
}  // namespace chartest
