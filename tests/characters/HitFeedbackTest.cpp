// What a strike looks like: the predator turns onto the animal it strikes, the animal flashes,
// flinches and shows the damage, a heavy blow shakes the view, a miss is told apart, and a bite
// on the predator lights the red edge. Eating turns the predator onto its food.
#include <string>
#include <vector>

#include "characters/DamageNumber.h"
#include "characters/HitFeedback.h"
#include "characters/HurtEdge.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/CameraManager.h"
#include "tests/characters/CharacterWorld.h"

namespace chartest {
namespace {

// Strikes, bites or feeds once and follows what the player sees of it over the next frames. Some
// effects must be there as soon as the call returns, such as the report, the flash and the red
// edge; the flinch, the turn and the fading need frames, so the tests wait for them to run out.
// The damage set here makes a blow 30 of a deer's 100, which hurts without killing or counting as
// heavy. Tests that kill call the animal's hit directly with a larger amount.
struct Feedback : CharacterWorld {
    void SetUp() override {
        CharacterWorld::SetUp();
        // Comes after the base set-up, because the player data manager does not exist until the
        // managers are attached.
        data->playerData->attack = 20;  // 30 with the strength of 10
    }
    // Looks the animal up by name, so it suits a scene with one animal of that name. The colour is
    // returned as a copy: one saved before a strike stays as it was while the coat changes.
    glm::vec4 Coat(const char* animal) const {
        return world.Find(std::string(animal) + "/Model/Coat")
            ->GetComponent<engine::MeshRenderer>()
            ->material.color;
    }
    // The strike and the meal turn the model, so the yaw is read there and not from the player's
    // root.
    float ModelYaw() const { return player->characterModel->transform.EulerAngles().y; }
};

TEST_F(Feedback, AStruckAnimalFlashesFlinchesAndShowsTheDamageThenIsItselfAgain) {
    EnemyManager* deer = SpawnEnemy("Deer", {0, 0.5f, 4});
    Frames(1);
    // Without this the attack would be a miss, and the checks below would fail for the wrong
    // reason.
    ASSERT_EQ(player->seekEnemyList.size(), 1u);
    const glm::vec4 coat = Coat("Deer");
    engine::Node* model = deer->enemyModel.Get();
    const glm::vec3 rest = model->transform.LocalPosition();

    std::vector<StrikeReport> landed;
    HitEvents::strikeLanded.Subscribe([&](const StrikeReport& r) { landed.push_back(r); }, deer);
    player->PlayerAttack();
    // No frame has run since the attack: the report arrives within the call itself.
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].target, deer);
    EXPECT_EQ(landed[0].damage, 30.0f);
    EXPECT_FALSE(landed[0].heavy);
    EXPECT_GT(Coat("Deer").x, coat.x * 1.5f);
    engine::Node* number = world.Find("DamageNumber");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Find("Canvas/Number")->GetComponent<engine::ui::Text>()->GetText(), "30");
    const float startHeight = number->transform.Position().y;
    EXPECT_GT(startHeight, deer->GetTransform().Position().y + 1.0f);  // above the animal, over its bar
    // Three frames are 0.06 s, enough for the model to be pushed back but too early for it to have
    // returned.
    Frames(3);
    EXPECT_GT(glm::length(model->transform.LocalPosition() - rest), 0.02f) << "flinches back";
    EXPECT_GT(number->transform.Position().y, startHeight);

    // The number's end serves as the end of the whole effect, so the flash and the flinch must be
    // over by then.
    ASSERT_GE(SecondsUntil([&] { return !world.Find("DamageNumber"); }, 3), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Coat("Deer")[i], coat[i], 1e-5f);
    // Compared exactly: the model must be put back at its stored pose, or small leftovers would
    // add up from hit to hit.
    EXPECT_EQ(model->transform.LocalPosition(), rest);
    EXPECT_EQ(model->transform.LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(Feedback, AKillFlashesIntoTheCarcassTintAndAHeavyBlowShakesTheView) {
    // The common set-up attaches no camera manager, so the test that reads the shake adds its own.
    auto* camera = MainFacade::Instance().AddManager<CameraManager>(ManagerName::CameraManager);
    EnemyManager* deer = SpawnEnemy("Deer", {0, 0.5f, 4});
    Frames(1);
    const glm::vec4 coat = Coat("Deer");
    player->PlayerAttack();  // 30 of 100: light
    EXPECT_EQ(camera->ShakeLeft(), 0.0f);
    SecondsUntil([&] { return !deer->GetComponent<HitFeedback>()->Flashing(); });
    // Takes exactly the 70 that are left. The wait before it makes this flash start from the plain
    // coat, so a wrong base colour cannot come from two flashes overlapping.
    deer->EnemyHitUp(70);  // the kill, while nothing flashes
    EXPECT_GT(camera->ShakeLeft(), 0.0f);
    SecondsUntil([&] { return !deer->GetComponent<HitFeedback>()->Flashing(); });
    // The carcass tint on the live coat, nothing of the flash left over.
    const glm::vec4 carcass = Coat("Deer"), tint(0.62f, 0.42f, 0.38f, 1.0f);
    // The tint multiplies the coat as it was before the first strike. A flash that restored the
    // live colour, or tinted its own bright one, would fail here.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(carcass[i], coat[i] * tint[i], 1e-4f) << i;
}

TEST_F(Feedback, TheStrikeTurnsOntoTheNearestAnimalByAShortCappedTurn) {
    struct Case {
        // The turn is the angle from straight ahead to the animal: 2 across and 4 ahead give 26.57
        // degrees, while 6 across and 1 ahead would give about 80 and stop at 40.
        glm::vec3 at;
        float turn;  // the model's yaw after the strike
    };
    // Straight ahead, a little to the right, far to the right (capped).
    for (const Case& c : {Case{{0, 0.5f, 4}, 0}, Case{{2, 0.5f, 4}, 26.57f}, Case{{6, 0.5f, 1}, 40}}) {
        SCOPED_TRACE(c.at.x);
        EnemyManager* deer = SpawnEnemy("Deer", c.at);
        // A decoy about 8.5 units away on the left, farther than the target in each row. Turning
        // to it would give a yaw of the other sign.
        EnemyManager* farther = SpawnEnemy("Deer", {-3, 0.5f, 8});
        // The previous row leaves the model turned, and the capped turn counts from where the
        // model faces.
        player->characterModel->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
        Frames(1);
        ASSERT_EQ(player->seekEnemyList.size(), 2u);
        player->PlayerAttack();
        // The turn is spread over frames, so the yaw is final only when its remaining time reaches
        // zero.
        SecondsUntil([&] { return player->strikeTurnLeft == 0.0f; }, 1);
        EXPECT_NEAR(ModelYaw(), c.turn, 0.5f);
        player->PlayerIdle();
        world.DestroyImmediate(&deer->GetNode());
        world.DestroyImmediate(&farther->GetNode());
        player->seekEnemyList.clear();
    }
}

TEST_F(Feedback, AMissIsToldApartAndTurnsNowhere) {
    int misses = 0, hits = 0;
    HitEvents::strikeMissed.Subscribe([&] { ++misses; }, player);
    HitEvents::strikeLanded.Subscribe([&](const StrikeReport&) { ++hits; }, player);
    Frames(1);
    player->PlayerAttack();
    // Ten frames give a late turn or number the chance to appear.
    Frames(10);
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(ModelYaw(), 0.0f);
    EXPECT_FALSE(world.Find("DamageNumber"));
}

TEST_F(Feedback, ABiteOnThePredatorLightsTheRedEdgeWhichFades) {
    data->AddHP();
    auto* edge = playerNode->GetComponent<HurtEdge>();
    ASSERT_NE(edge, nullptr);
    EnemyManager* wolf = SpawnEnemy("Wolf", {200, 0.5f, 0});
    Frames(1);
    EXPECT_EQ(edge->Strength(), 0.0f);
    // Called directly, the bite does not ask for distance, so the wolf can stay 200 units away and
    // no second bite disturbs the fade.
    wolf->AttackPlayer();
    EXPECT_EQ(edge->Strength(), 1.0f);
    ASSERT_GE(SecondsUntil([&] { return edge->Strength() == 0.0f; }, 2), 0);
}

TEST_F(Feedback, EatingTurnsOntoTheFoodAndStepsUpUntilTheJawsAreOnIt) {
    EnemyManager* deer = SpawnEnemy("Deer", {200, 0.5f, 0});
    Frames(1);
    // Killed far away and carried over afterwards, so that the predator meets a carcass and not a
    // live animal.
    deer->EnemyHitUp(100);
    // Behind and to the right, its body against the predator's.
    deer->GetTransform().SetPosition({0.9f, 0.5f, -0.5f});
    Frames(3);
    ASSERT_NE(player->currentCollider(), nullptr) << "the carcass's volume reaches the predator";
    player->PlayerEating();
    const engine::Node* jaws = player->pickupPointTrans.Get();
    auto* box = deer->GetComponent<engine::BoxCollider>();
    // Measured in the carcass's own space, so its rotation does not matter. The box is widened by
    // 0.3 at the sides and by 5 in height, which in effect leaves height out.
    auto onFood = [&] {
        const glm::vec3 local = deer->GetTransform().InverseTransformPoint(jaws->transform.Position());
        const glm::vec3 half = box->size * 0.5f + glm::vec3(0.3f, 5.0f, 0.3f);
        return glm::all(glm::lessThanEqual(glm::abs(local - box->center), half));
    };
    // Compares directions on the ground plane. More than 0.98 means within about 11 degrees.
    auto facing = [&] {
        const glm::vec3 toFood = deer->GetTransform().Position() - playerNode->transform.Position();
        const glm::vec3 f = player->characterModel->transform.Forward();
        return glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(toFood.x, toFood.z))) >
               0.98f;
    };
    // Both must hold in the same frame, since stepping up to the food also changes the direction
    // to it.
    ASSERT_GE(SecondsUntil([&] { return onFood() && facing(); }, 5), 0);
    // Once there it stands still to eat.
    Frames(30);
    const glm::vec3 v = player->mRigidboy->Velocity();
    EXPECT_LT(glm::length(glm::vec2(v.x, v.z)), 0.01f);
}

}  // namespace
}  // namespace chartest
