#include "characters/PlayerManager.h"

#include <string>

#include "app/MainFacade.h"
#include "characters/CharacterCues.h"
#include "characters/EnemyManager.h"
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
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "game/InputManager.h"
#include "player_data/PlayerDataManager.h"

SW_REGISTER_COMPONENT(PlayerManager);

namespace {

constexpr float kFallCheckSeconds = 8.0f;
constexpr float kFallDepth = -100.0f;

bool OnLayer(const engine::Collider& contact, const char* layer) {
    return contact.GetNode().Layer() == engine::Layers::NameToLayer(layer);
}

}  // namespace

// --- Set-up and ticks ----------------------------------------------------------

void PlayerManager::OnCreate() {
    engine::Node* player = playerObj();
    if (!player) return;
    engine::Node* model = player->Child(0);
    characterModel = model;
    mRigidboy = player->GetComponent<engine::Rigidbody>();
    if (model) {
        mAnimator = model->GetComponent<engine::Animator>();
        model->AddComponent<PlayerAnimatorEvent>();
        pickupPointTrans = model->FindChild("PickupPoint");
    }
    player->AddComponent<PlayerTriggerEvent>()->playerManager = this;
}

void PlayerManager::Start() {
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
    if (playFSMSystem) playFSMSystem->Update();
}

void PlayerManager::FixedUpdate() {
    if (playFSMSystem) playFSMSystem->FixedUpdate();
}

engine::Node* PlayerManager::playerObj() const {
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
    if (!InState(playFSMSystem, PlayerStateConst::PlayerIdleState)) return;
    PerformTranslate(PlayerStateConst::PlayerAttackState);
    // A copy: an enemy that dies from its hit leaves the list at once.
    const std::vector<engine::Handle<EnemyManager>> inReach = seekEnemyList;
    for (const auto& handle : inReach) {
        EnemyManager* enemy = handle.Get();
        if (!enemy) continue;
        PlayerDataManager* data = playerDataManager();
        if (!data || !data->playerData) return;
        enemy->EnemyHitUp(data->playerData->attack + data->playerData->strength);
    }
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

bool PlayerManager::PlayerIsDeath() const {
    return InState(playFSMSystem, PlayerStateConst::PlayerDiethState);
}

void PlayerManager::PlayerDeath() {
    engine::Log::Info(std::string("Player is dead: ") + (PlayerIsDeath() ? "True" : "False"));
    GameManager* game = gameManager();
    if (PlayerIsDeath() || (game && game->gameState() == GameState::MainMenu)) return;
    PerformTranslate(PlayerStateConst::PlayerDiethState);
    if (game) game->SetGameState(GameState::GameOver);
}

// --- Steering --------------------------------------------------------------------

void PlayerManager::PlayerRotate(float rotateSpeed) {
    InputManager* input = inputManager();
    engine::Node* model = characterModel.Get();
    if (!input || !model || input->targetPosition <= 0.1f) return;
    const float degrees = input->horizontalValue * rotateSpeed * engine::Engine::Current().time.DeltaTime();
    model->transform.Rotate(glm::vec3(0, 1, 0), degrees, engine::Space::Self);
}

void PlayerManager::PlayerMove(float walkSpped) {
    InputManager* input = inputManager();
    engine::Node* model = characterModel.Get();
    engine::Rigidbody* body = mRigidboy.Get();
    if (!input || !model || !body) return;
    const float factor = input->isForward || input->isBack ? 1.0f : 0.0f;
    movingDirect = model->transform.Forward() * input->verticalValue * walkSpped * factor;
    // Gravity and falling stay with the physics.
    body->SetVelocity(glm::vec3(movingDirect.x, body->Velocity().y, movingDirect.z));
}

void PlayerManager::PlayerHalt() {
    movingDirect = glm::vec3(0.0f);
    if (engine::Rigidbody* body = mRigidboy.Get())
        body->SetVelocity(glm::vec3(0.0f, body->Velocity().y, 0.0f));
}

// --- Contacts, carrying and eating ------------------------------------------------

void PlayerManager::SetCurrentCollider(engine::Collider* value) {
    if (isTackWay) return;
    if (value && OnLayer(*value, "Enemy")) {
        engine::Log::Error("吃");
        facade().SendMessageCommand("PlayerMeetFood");
    } else if (value && OnLayer(*value, "Water")) {
        facade().SendMessageCommand("PlayerMeetWater");
    } else if (!value) {
        facade().SendMessageCommand("PlayerLostTarger");
    }
    _currentCollider = value;
}

void PlayerManager::PlayerPickup() {
    if (engine::Collider* contact = _currentCollider.Get()) {
        engine::Node& food = contact->GetNode();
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
    PerformTranslate(PlayerStateConst::PlayerIdleState);
    engine::Collider* contact = _currentCollider.Get();
    if (isTackWay || !contact || !OnLayer(*contact, "Enemy")) return;
    engine::Engine::Current().world.Destroy(&contact->GetNode());
    if (PlayerDataManager* data = playerDataManager()) data->AddThirsty();
}

void PlayerManager::PlayerCheckPosition() {
    engine::Node* player = playerObj();
    if (!player || player->transform.Position().y >= kFallDepth) return;
    if (GameManager* game = gameManager()) game->SetGameState(GameState::GameOver);
}
