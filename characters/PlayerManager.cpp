/*
 * Turns the stick, the buttons' requests and contacts into what the predator does. Requests become
 * transitions of a state machine, and the current state's ticks call back into the steering,
 * striking and feeding steps here. Those steps turn the model, while movement goes through the
 * rigidbody on the player node. Stamina is spent in the frame tick and read back as pace when the
 * body moves. Scene objects are held as handles and looked up when a step runs, because they can
 * be destroyed in between.
 */
#include "characters/PlayerManager.h"

#include <string>

#include "app/base/GameFacade.h"
#include "characters/CharacterCues.h"
#include "characters/EnemyManager.h"
#include "characters/Facing.h"
#include "characters/Gait.h"
#include "characters/GroundStick.h"
#include "characters/HitFeedback.h"
#include "characters/HurtEdge.h"
#include "characters/MachineState.h"
#include "characters/PlayerAnimatorEvent.h"
#include "characters/PlayerAttackState.h"
#include "characters/PlayerDiethState.h"
#include "characters/PlayerEatingState.h"
#include "characters/PlayerHitUpState.h"
#include "characters/PlayerIdleState.h"
#include "characters/PlayerJumpState.h"
#include "characters/PlayerRestState.h"
#include "characters/PlayerRoaringState.h"
#include "characters/PlayerTemplate.h"
#include "characters/PlayerTriggerEvent.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "game/InputManager.h"
#include "player_data/PlayerDataManager.h"

SW_REGISTER_COMPONENT(PlayerManager);

namespace {

// Falling is polled, not watched each frame, so the game may end up to 8 seconds after the
// predator drops below the limit.
constexpr float kFallCheckSeconds = 8.0f;
constexpr float kFallDepth = -100.0f;
// How fast the predator turns over a strike and toward food, in degrees a second.
constexpr float kStrikeTurnSpeed = 400.0f;
constexpr float kFoodTurnSpeed = 240.0f;
// Stepping up to food: the pace, and how far from the food the jaws count as on it.
constexpr float kFoodStepSpeed = 1.5f;
constexpr float kJawsOnFood = 0.25f;
// Food more than this far off the predator's heading is turned to before it steps up.
constexpr float kFoodFacing = 20.0f;

bool OnLayer(const engine::Collider& contact, const char* layer) {
    return contact.GetNode().Layer() == engine::Layers::NameToLayer(layer);
}

}  // namespace

// --- Set-up and ticks ----------------------------------------------------------

void PlayerManager::OnCreate() {
    engine::Node* player = playerObj();
    if (!player) return;
    // The first child is the visible model. Steering rotates only this child, so headings are read
    // from it and not from the player node.
    engine::Node* model = player->Child(0);
    characterModel = model;
    mRigidboy = player->GetComponent<engine::Rigidbody>();
    if (model) {
        mAnimator = model->GetComponent<engine::Animator>();
        model->AddComponent<PlayerAnimatorEvent>();
        pickupPointTrans = model->FindChild("PickupPoint");
    }
    player->AddComponent<PlayerTriggerEvent>()->playerManager = this;
    // Two of these on one node would both hear a bite and draw the edge twice.
    if (!player->GetComponent<HurtEdge>()) player->AddComponent<HurtEdge>();
}

void PlayerManager::Start() {
    // Until this runs the machine is null, which is why the ticks and state queries test for it.
    // The states keep a raw pointer to this manager and are held by the machine it owns.
    playFSMSystem = std::make_unique<FSMSystem>(std::make_shared<PlayerIdleState>(this));
    playFSMSystem->AddState(std::make_shared<PlayerRestState>(this));
    playFSMSystem->AddState(std::make_shared<PlayerJumpState>(this));
    playFSMSystem->AddState(std::make_shared<PlayerAttackState>(this));
    playFSMSystem->AddState(std::make_shared<PlayerHitUpState>(this));
    playFSMSystem->AddState(std::make_shared<PlayerEatingState>(this));
    playFSMSystem->AddState(std::make_shared<PlayerRoaringState>(this));
    playFSMSystem->AddState(std::make_shared<PlayerDiethState>(this));
    InvokeRepeating([this] { PlayerCheckPosition(); }, kFallCheckSeconds, kFallCheckSeconds);
}

void PlayerManager::Update() {
    // Cleared before the states tick, so it is true afterwards only if DriveGait ran in this
    // frame. Comparing it with the last frame's value restores the speed once, at the change, and
    // leaves later speed settings alone.
    gaitDriven = false;
    if (playFSMSystem) playFSMSystem->Update();
    // Out of the locomotion blend, clips play at their own pace again.
    if (gaitWasDriven && !gaitDriven) {
        if (engine::Animator* animator = mAnimator.Get()) animator->speed = 1.0f;
    }
    gaitWasDriven = gaitDriven;
    Exert();
}

void PlayerManager::Exert() {
    PlayerDataManager* data = playerDataManager();
    InputManager* input = inputManager();
    // Outside a running game, or while a refill is pending, stamina neither drains nor recovers,
    // because Step is not called at all.
    if (!data || !data->playerData || !data->isInGame || data->refillPending || !input) return;
    if (GameManager* game = gameManager(); game && game->gameState() != GameState::Battle) return;
    if (PlayerIsDeath()) return;
    const bool onFoot = InState(playFSMSystem, PlayerStateConst::PlayerIdleState) ||
                        InState(playFSMSystem, PlayerStateConst::PlayerJumpState);
    // A strike, a meal, a roar or a rest counts as no push, even with the stick held forward; Step
    // still runs, with 0.
    const float push = onFoot && input->isForward ? input->verticalValue : 0.0f;
    stamina.Step(push, engine::Engine::Current().time.DeltaTime(), *data);
}

float PlayerManager::StridePace() const {
    const InputManager* input = inputManager();
    // Standing and backing away keep the full pace of 1, so being winded slows only a forward
    // push.
    return input && input->isForward ? stamina.Pace(input->verticalValue) : 1.0f;
}

bool PlayerManager::Running() const {
    const InputManager* input = inputManager();
    return input && input->isForward && !stamina.Winded();
}

void PlayerManager::FixedUpdate() {
    if (playFSMSystem) playFSMSystem->FixedUpdate();
}

engine::Node* PlayerManager::playerObj() const {
    // A destroyed player empties the handle, and the search starts again. A failed search stores
    // null, so the next call tries once more.
    if (engine::Node* cached = _playerObj.Get()) return cached;
    engine::Engine& e = engine::Engine::Current();
    engine::Node* found = e.world.Find("Player");
    if (!found) found = BuildPlayerFromTemplate(playerTemplateFailed);
    _playerObj = found;
    return found;
}

// --- States ----------------------------------------------------------------------

void PlayerManager::PerformTranslate(int id) {
    engine::Log::Info(std::to_string(id) + "_____更改状态");
    if (playFSMSystem) playFSMSystem->PerformTranslate(id);
}

void PlayerManager::PlayerIdle() {
    PerformTranslate(PlayerStateConst::PlayerIdleState);
}

void PlayerManager::PlayerRest() {
    PerformTranslate(PlayerStateConst::PlayerRestState);
}

void PlayerManager::PlayerJump() {
    if (!InState(playFSMSystem, PlayerStateConst::PlayerIdleState)) return;
    PerformTranslate(PlayerStateConst::PlayerJumpState);
}

void PlayerManager::PlayerAttack() {
    // While a strike is running, a further request ends here, with no second sound, turn or
    // damage.
    if (!InState(playFSMSystem, PlayerStateConst::PlayerIdleState)) return;
    PerformTranslate(PlayerStateConst::PlayerAttackState);
    PlayAttackOutcome(*this, seekEnemyList);
    EnemyManager* nearest = NearestInReach();
    engine::Node* model = characterModel.Get();
    // An animal 70 degrees to the side gets a turn of only 40, the limit. StrikeTurnStep spends
    // that at 400 degrees a second, in about a tenth of a second.
    strikeTurnLeft =
        nearest && model
            ? TurnStep(YawTowards(model->transform, nearest->GetTransform().Position()), StrikeTurnLimit)
            : 0.0f;
    // NearestInReach skips the dead, so a list holding nothing but carcasses counts as a miss.
    if (!nearest) HitEvents::strikeMissed.Invoke();
    // A copy: an enemy that dies from its hit leaves the list at once.
    const std::vector<engine::Handle<EnemyManager>> inReach = seekEnemyList;
    for (const auto& handle : inReach) {
        EnemyManager* enemy = handle.Get();
        if (!enemy) continue;
        // Fetched again for each animal, because handling one hit may change the data the next one
        // reads.
        PlayerDataManager* data = playerDataManager();
        if (!data || !data->playerData) return;
        // The damage is not shared out: with attack 20 and strength 5, each animal in the list is
        // dealt 25.
        enemy->EnemyHitUp(data->playerData->attack + data->playerData->strength);
    }
}

EnemyManager* PlayerManager::NearestInReach() const {
    const engine::Node* model = characterModel.Get();
    if (!model) return nullptr;
    // A model without a pickup point is measured from its own origin instead.
    const glm::vec3 jaws =
        pickupPointTrans ? pickupPointTrans->transform.Position() : model->transform.Position();
    EnemyManager* nearest = nullptr;
    float best = 0.0f;
    for (const auto& handle : seekEnemyList) {
        EnemyManager* enemy = handle.Get();
        if (!enemy || enemy->IsDead()) continue;
        const float d = glm::distance(enemy->GetTransform().Position(), jaws);
        // The first living animal is taken at any distance, so best needs no large starting value.
        // Both assignments belong to the if, and on a tie the earlier animal stays.
        if (!nearest || d < best) nearest = enemy, best = d;
    }
    return nearest;
}

void PlayerManager::StrikeTurnStep() {
    engine::Node* model = characterModel.Get();
    if (!model || strikeTurnLeft == 0.0f) return;
    // At 60 frames a second a step is at most 400 / 60 = 6.7 degrees, so a full turn of 40 takes
    // about six frames. Once a step covers all that is left, the remainder is exactly 0 and later
    // calls return early.
    const float step =
        TurnStep(strikeTurnLeft, kStrikeTurnSpeed * engine::Engine::Current().time.DeltaTime());
    model->transform.Rotate(glm::vec3(0, 1, 0), step, engine::Space::Self);
    strikeTurnLeft -= step;
}

engine::Collider* PlayerManager::FoodInReach() const {
    engine::Collider* contact = _currentCollider.Get();
    // Carried food is left out: it hangs from the jaws and moves with them, so the predator could
    // never catch up with it.
    return !isTackWay && contact && OnLayer(*contact, "Enemy") ? contact : nullptr;
}

void PlayerManager::FaceFoodStep() {
    engine::Collider* food = FoodInReach();
    engine::Node* model = characterModel.Get();
    if (!food || !model) return;
    // Measured anew each frame, unlike the strike's fixed turn, because ApproachFoodStep keeps
    // moving the predator while it turns.
    const float left = YawTowards(model->transform, food->GetTransform().Position());
    const float step = TurnStep(left, kFoodTurnSpeed * engine::Engine::Current().time.DeltaTime());
    model->transform.Rotate(glm::vec3(0, 1, 0), step, engine::Space::Self);
}

void PlayerManager::ApproachFoodStep() {
    engine::Collider* food = FoodInReach();
    engine::Node* model = characterModel.Get();
    engine::Node* jaws = pickupPointTrans.Get();
    engine::Rigidbody* body = mRigidboy.Get();
    if (!body) return;
    // Missing food does not return early: the body must still be given zero horizontal velocity
    // below, or it would slide on with the speed of its last walk.
    bool step = false;
    if (food && model && jaws) {
        const auto* box = dynamic_cast<const engine::BoxCollider*>(food);
        const glm::vec3 mouth = jaws->transform.Position();
        glm::vec3 target = food->GetTransform().Position();
        if (box) {
            // The carcass's point nearest the mouth.
            const engine::Transform& frame = box->GetTransform();
            // Clamping in the box's own space also holds for a carcass that lies turned or scaled.
            // With a size of 2 along x, a mouth 3 from the centre is clamped to 1, the box's face.
            // A mouth inside the box gives its own position, so the gap is 0 and no step follows.
            const glm::vec3 half = box->size * 0.5f;
            target = frame.TransformPoint(
                box->center + glm::clamp(frame.InverseTransformPoint(mouth) - box->center, -half, half));
        }
        const glm::vec2 gap(target.x - mouth.x, target.z - mouth.z);
        // The yaw is measured from the model but the gap from the mouth. Food lying between the
        // two is still ahead of the model, so the dot product is needed to stop the predator once
        // its jaws have passed the target.
        step = glm::length(gap) > kJawsOnFood &&
               std::abs(YawTowards(model->transform, target)) < kFoodFacing &&
               glm::dot(glm::vec2(model->transform.Forward().x, model->transform.Forward().z), gap) > 0.0f;
    }
    const glm::vec3 pace = step ? model->transform.Forward() * kFoodStepSpeed : glm::vec3(0.0f);
    movingDirect = pace;
    body->SetVelocity(glm::vec3(pace.x, body->Velocity().y, pace.z));
}

void PlayerManager::PlayerHitUp() {
    PerformTranslate(PlayerStateConst::PlayerHitUpState);
}

void PlayerManager::PlayerEating() {
    if (PlayerIsDeath()) return;
    PerformTranslate(PlayerStateConst::PlayerEatingState);
}

void PlayerManager::PlayerRoaring() {
    PerformTranslate(PlayerStateConst::PlayerRoaringState);
}

bool PlayerManager::PlayerRoar() {
    if (!InState(playFSMSystem, PlayerStateConst::PlayerIdleState)) return false;
    PerformTranslate(PlayerStateConst::PlayerRoaringState);
    const engine::Node* self = playerObj();
    // The roar has already begun, so it counts as done even with no position to measure the
    // animals from.
    if (!self) return true;
    const glm::vec3 at = self->transform.Position();
    for (EnemyManager* animal : engine::Engine::Current().world.FindComponents<EnemyManager>()) {
        if (animal->enemyType != EnemyType::Gentle || animal->IsDead()) continue;
        // An animal exactly 45 away still takes fright; dead ones and other types were skipped
        // above.
        if (glm::distance(animal->GetTransform().Position(), at) <= RoarRange) animal->Frighten(RoarFright);
    }
    return true;
}

bool PlayerManager::PlayerIsDeath() const {
    return InState(playFSMSystem, PlayerStateConst::PlayerDiethState);
}

void PlayerManager::PlayerDeath() {
    engine::Log::Info(std::string("Player is dead: ") + (PlayerIsDeath() ? "True" : "False"));
    GameManager* game = gameManager();
    // Several blows can land close together. The state test keeps the later ones from replaying
    // the death sounds and ending the game again.
    if (PlayerIsDeath() || (game && game->gameState() == GameState::MainMenu)) return;
    PerformTranslate(PlayerStateConst::PlayerDiethState);
    if (game) game->SetGameState(GameState::GameOver);
}

// --- Steering --------------------------------------------------------------------

void PlayerManager::PlayerRotate(float rotateSpeed) {
    InputManager* input = inputManager();
    engine::Node* model = characterModel.Get();
    if (!input || !model || input->targetPosition <= 0.1f) return;
    // A sideways value of 1 at 80 degrees a second turns the model 1.6 degrees in a frame of 0.02
    // seconds.
    const float degrees = input->horizontalValue * rotateSpeed * engine::Engine::Current().time.DeltaTime();
    model->transform.Rotate(glm::vec3(0, 1, 0), degrees, engine::Space::Self);
}

void PlayerManager::PlayerMove(float walkSpped) {
    InputManager* input = inputManager();
    engine::Node* model = characterModel.Get();
    engine::Rigidbody* body = mRigidboy.Get();
    if (!input || !model || !body) return;
    // With neither flag set the factor is 0, so a leftover stick value cannot push the body and it
    // stops. With the stick at 0.5 and a speed of 8 it moves at 4.
    const float factor = input->isForward || input->isBack ? 1.0f : 0.0f;
    movingDirect = model->transform.Forward() * input->verticalValue * walkSpped * factor;
    // Gravity and falling stay with the physics; down a slope it keeps to the ground.
    const float vertical = GroundFollowVelocity(body->GetNode(), movingDirect, body->Velocity().y);
    body->SetVelocity(glm::vec3(movingDirect.x, vertical, movingDirect.z));
}

void PlayerManager::DriveGait() {
    engine::Animator* animator = mAnimator.Get();
    if (!animator) return;
    float groundSpeed = 0.0f;
    if (engine::Rigidbody* body = mRigidboy.Get()) {
        const glm::vec3 v = body->Velocity();
        // Height is left out, so a fall does not look like running: a velocity of (3, -5, 4)
        // counts as 5.
        groundSpeed = glm::length(glm::vec2(v.x, v.z));
    }
    const GaitDrive drive = DriveForGroundSpeed(groundSpeed, kPredatorStrides);
    animator->SetFloat("Forwad", drive.blend);
    animator->speed = drive.rate;
    gaitDriven = true;
}

void PlayerManager::PlayerHalt() {
    movingDirect = glm::vec3(0.0f);
    if (engine::Rigidbody* body = mRigidboy.Get())
        body->SetVelocity(glm::vec3(0.0f, body->Velocity().y, 0.0f));
}

// --- Contacts, carrying and eating ------------------------------------------------

void PlayerManager::SetCurrentCollider(engine::Collider* value) {
    // While food is carried the current contact must stay that food, because PlayeuDiscard finds
    // it there. Contacts that begin or end meanwhile are therefore dropped.
    if (isTackWay) return;
    if (value && OnLayer(*value, "Enemy")) {
        engine::Log::Error("吃");
        facade().SendMessageCommand("PlayerMeetFood");
    } else if (value && OnLayer(*value, "Water")) {
        facade().SendMessageCommand("PlayerMeetWater");
    } else if (!value) {
        facade().SendMessageCommand("PlayerLostTarger");
    }
    // A contact on neither layer sends no message but still replaces the one before it.
    _currentCollider = value;
}

void PlayerManager::PlayerPickup() {
    if (engine::Collider* contact = _currentCollider.Get()) {
        engine::Node& food = contact->GetNode();
        // Read before SetParent changes it; PlayeuDiscard hands the food back to this parent.
        defaultColliderParent = food.Parent();
        if (engine::Node* point = pickupPointTrans.Get()) food.SetParent(point, true);
    }
    isTackWay = true;
}

void PlayerManager::PlayeuDiscard() {
    isTackWay = false;
    if (engine::Collider* contact = _currentCollider.Get())
        contact->GetNode().SetParent(defaultColliderParent.Get(), true);
}

void PlayerManager::PlayerEatDown() {
    PlayCharacterSound(*this, "Food-Eaten-Completely");
    // Comes before the checks, so the meal ends in the idle state even when the food is already
    // gone.
    PerformTranslate(PlayerStateConst::PlayerIdleState);
    engine::Collider* contact = _currentCollider.Get();
    // The contact may be water by now, and only a carcass on the enemy layer may be destroyed and
    // counted as a meal.
    if (isTackWay || !contact || !OnLayer(*contact, "Enemy")) return;
    engine::Engine::Current().world.Destroy(&contact->GetNode());
    if (PlayerDataManager* data = playerDataManager()) data->AddThirsty();
}

void PlayerManager::PlayerCheckPosition() {
    engine::Node* player = playerObj();
    // At a height of -99 nothing happens, at -101 the game ends. This path does not enter the
    // death state, so no death animation or sound plays.
    if (!player || player->transform.Position().y >= kFallDepth) return;
    if (GameManager* game = gameManager()) game->SetGameState(GameState::GameOver);
}
