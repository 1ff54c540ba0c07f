#pragma once
// The manager of the predator the user steers: its state machine, turning and
// moving from the joystick, jumps and attacks, what it touches (food or
// water), carrying and eating food, and the end of its life.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/base/MangerBase.h"
#include "characters/FSMSystem.h"
#include "characters/PlayerStamina.h"
#include "engine/core/Handle.h"

class EnemyManager;
namespace engine {
class Animator;
class Collider;
class Node;
class Rigidbody;
}  // namespace engine

class PlayerManager : public MangerBase {
public:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Writes id + "_____更改状态" to the log, then the machine's transition.
    void PerformTranslate(int id);
    void PlayerIdle();
    void PlayerRest();
    // Jump and attack start only from the idle state.
    void PlayerJump();
    void PlayerAttack();
    void PlayerHitUp();
    // Not for a dead predator: only the game flow brings it back.
    void PlayerEating();
    void PlayerRoaring();
    // From idle only, like a bite: the roar, and every gentle animal within RoarRange flees for
    // RoarFright seconds. False when the predator could not roar.
    bool PlayerRoar();
    static constexpr float RoarRange = 45.0f;
    static constexpr float RoarFright = 6.0f;
    // Dies unless already dead or the game is in the main menu.
    virtual void PlayerDeath();
    bool PlayerIsDeath() const;

    // The share of full speed the legs give now: below 1 only for a winded predator asked to run.
    float StridePace() const;
    // Whether the stick asks for a run (the animation runs, stamina drains) rather than a walk.
    bool Running() const;

    void PlayerRotate(float rotateSpeed);
    void PlayerMove(float walkSpped);
    // The walk/run blend and playback rate from the body's real ground speed, so feet stay planted.
    void DriveGait();
    // Ends the predator's own horizontal motion; falling stays with the physics.
    void PlayerHalt();

    // A trigger contact began (the collider) or ended (nullptr).
    void SetCurrentCollider(engine::Collider* value);
    void PlayerPickup();
    void PlayeuDiscard();
    void PlayerEatDown();
    void PlayerCheckPosition();

    // Over the strike: turns the model toward the animal it struck, at most StrikeTurnLimit in
    // all. Run by the attack state's frame tick.
    void StrikeTurnStep();
    // While eating: turns toward the food and steps up until the jaws reach it. Run by the
    // eating state's ticks.
    void FaceFoodStep();
    void ApproachFoodStep();
    // The degrees of the strike's turn still to come.
    float strikeTurnLeft = 0.0f;
    static constexpr float StrikeTurnLimit = 40.0f;

    // The scene node "Player" (or the one made from "Prefab/Player"), found on
    // first use and again once the cached one is gone.
    engine::Node* playerObj() const;
    engine::Collider* currentCollider() const { return _currentCollider.Get(); }

    std::unique_ptr<FSMSystem> playFSMSystem;
    engine::Handle<engine::Node> characterModel;
    engine::Handle<engine::Animator> mAnimator;
    engine::Handle<engine::Rigidbody> mRigidboy;
    glm::vec3 movingDirect{0.0f};
    engine::Handle<engine::Node> pickupPointTrans;
    // Kept by the enemies themselves: in while within their attack range.
    std::vector<engine::Handle<EnemyManager>> seekEnemyList;
    engine::Handle<engine::Node> defaultColliderParent;
    bool isTackWay = false;
    PlayerStamina stamina;

private:
    bool gaitDriven = false;  // DriveGait set the animator's rate this frame
    bool gaitWasDriven = false;
    // The food the predator touches and does not carry, or nullptr.
    engine::Collider* FoodInReach() const;
    // The living animal in reach nearest the jaws, or nullptr.
    EnemyManager* NearestInReach() const;
    // Running spends stamina, walking and standing win it back, while a battle runs.
    void Exert();

    mutable engine::Handle<engine::Node> _playerObj;
    mutable bool playerTemplateFailed = false;
    engine::Handle<engine::Collider> _currentCollider;
};
