#pragma once
// One animal of the world: idles until the predator comes within sight, then
// runs (at it if invasive, away if gentle); an invasive animal in reach bites
// every 2 s. At zero health it dies, its body becomes food and the predator is
// rewarded. Not registered in the facade: there is one per animal.
#include <memory>

#include <glm/glm.hpp>

#include "app/base/MangerBase.h"
#include "characters/EnemyType.h"
#include "characters/FSMSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"

class PlayerManager;
namespace engine {
class Animator;
class Node;
class Rigidbody;
namespace ui {
class Slider;
}
}  // namespace engine

class EnemyManager : public MangerBase {
public:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The predator's object, or nullptr.
    engine::Node* playerModel() const;

    void PerformTranslate(int id);
    void EnemyIdle();
    void EnemyChase();
    void EnemyAttack();
    void EnemyDieth();
    void EnemyStateDecide();
    void EnemyMove(float walkSpped);
    void EnemyRotate(float rotateSpped);
    void EnemyHitUp(float atk);
    // true: bite every 2 s of game time, the first after 2 s; false: stop.
    void AttackStatae(bool state);
    void AttackPlayer();
    void PlayerCheckPosition();

    bool IsDead() const;
    // A gentle animal runs from the predator for this long, however far it is (the roar).
    void Frighten(float seconds);
    bool Frightened() const;

    engine::Handle<engine::Animator> mAnimator;
    std::unique_ptr<FSMSystem> enemyFSMSystem;
    engine::Handle<engine::Node> enemyModel;
    engine::Handle<engine::Rigidbody> mRigidboy;
    glm::vec3 movingDirect{0.0f};

    // Settings.
    EnemyType enemyType = EnemyType::Gentle;
    static constexpr float DefaultSightRange = 30.0f;
    float sightRange = DefaultSightRange;
    float attackRange = 10.0f;
    float hp = 100.0f;

    float tempHP = 0.0f;
    engine::Handle<engine::ui::Slider> hpSlider;

private:
    // The predator manager while its object exists and it lives, else nullptr.
    PlayerManager* LivePlayer() const;
    // In the predator's reach its attack hits this animal: the space in front of its jaws where
    // its model carries one, else this animal's attack range around it.
    bool InPredatorsReach(PlayerManager& player, float d) const;
    // Whether the predator's body is in front of this animal's jaws, where its own reach says;
    // an animal without one bites all round within its attack range.
    bool BiteReaches(PlayerManager& player) const;
    // Only a battle lets the predator fight back; without a game flow it always can.
    bool PredatorCanAct() const;
    void LeavePlayersReach();

    engine::CallId attackCall = 0;
    bool gaitDriven = false;  // EnemyMove set the animator's rate this frame
    bool gaitWasDriven = false;
    double frightenedUntil = -1.0;  // game time
};
