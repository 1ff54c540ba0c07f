/*
 * Drives one animal from its state machine. Update and FixedUpdate pass each tick to the current
 * state, EnemyStateDecide picks idle, chase or attack from the distance to the living predator,
 * and EnemyMove and EnemyRotate carry the body along. Blows come in through EnemyHitUp, which
 * lowers the health and ends in EnemyDieth once none is left; bites go out through the repeating
 * call that AttackStatae starts. The predator's seekEnemyList is shared by all animals, and each
 * one adds or removes only itself.
 */
#include "characters/EnemyManager.h"

#include <algorithm>

#include "characters/CharacterCues.h"
#include "characters/EnemyAttackState.h"
#include "characters/EnemyChaseState.h"
#include "characters/EnemyDiethState.h"
#include "characters/EnemyIdleState.h"
#include "characters/Gait.h"
#include "characters/GroundStick.h"
#include "characters/HitFeedback.h"
#include "characters/MachineState.h"
#include "characters/PlayerManager.h"
#include "characters/PredatorReach.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "player_data/PlayerDataManager.h"

SW_REGISTER_COMPONENT(EnemyManager, engine::Field("enemyType", &EnemyManager::enemyType),
                      engine::Field("sightRange", &EnemyManager::sightRange),
                      engine::Field("attackRange", &EnemyManager::attackRange),
                      engine::Field("hp", &EnemyManager::hp));

namespace {

// Both the wait before the first bite and the gap between bites.
constexpr float kAttackSeconds = 2.0f;
constexpr float kBite = 25.0f;
constexpr float kFallCheckSeconds = 4.0f;
constexpr float kFallDepth = -100.0f;
constexpr float kKillExperience = 700.0f;
constexpr float kKillPoints = 210.0f;
// A blow taking this share of an animal's full health is heavy: the view shakes.
constexpr float kHeavyShare = 0.35f;
constexpr float kHeavyShake = 0.12f;

}  // namespace

// --- Set-up and ticks ----------------------------------------------------------

void EnemyManager::OnCreate() {
    engine::Node& self = GetNode();
    mRigidboy = self.GetComponent<engine::Rigidbody>();
    enemyModel = self.Child(0);
    if (engine::Node* model = enemyModel.Get()) mAnimator = model->GetComponent<engine::Animator>();
    if (engine::Node* bar = self.Find("HPCanvas/HPSlider"))
        hpSlider = bar->GetComponent<engine::ui::Slider>();
    // The health at creation stands for full health from here on: the bar's fill and the
    // heavy-blow share are both measured against it.
    tempHP = hp;
    if (!self.GetComponent<HitFeedback>()) self.AddComponent<HitFeedback>();
}

void EnemyManager::Start() {
    // The machine enters the idle state inside its constructor, while enemyFSMSystem is still
    // null, so a state request made during that first entry is dropped by PerformTranslate.
    enemyFSMSystem = std::make_unique<FSMSystem>(std::make_shared<EnemyIdleState>(this));
    enemyFSMSystem->AddState(std::make_shared<EnemyChaseState>(this));
    enemyFSMSystem->AddState(std::make_shared<EnemyAttackState>(this));
    enemyFSMSystem->AddState(std::make_shared<EnemyDiethState>(this));
    InvokeRepeating([this] { PlayerCheckPosition(); }, kFallCheckSeconds, kFallCheckSeconds);
}

void EnemyManager::Update() {
    // Cleared before the machine steps, so that afterwards the flag tells whether EnemyMove ran
    // during this step.
    gaitDriven = false;
    if (enemyFSMSystem) enemyFSMSystem->Update();
    // Out of the run, clips play at their own pace again.
    if (gaitWasDriven && !gaitDriven) {
        // Done only on the step where the run ends, so a speed set elsewhere is not overwritten
        // every frame.
        if (engine::Animator* animator = mAnimator.Get()) animator->speed = 1.0f;
    }
    gaitWasDriven = gaitDriven;
}

void EnemyManager::FixedUpdate() {
    if (enemyFSMSystem) enemyFSMSystem->FixedUpdate();
}

engine::Node* EnemyManager::playerModel() const {
    PlayerManager* player = playerManager();
    return player ? player->playerObj() : nullptr;
}

// --- States ----------------------------------------------------------------------

void EnemyManager::PerformTranslate(int id) {
    // Requests before Start do nothing, and neither do those for the current state or an id that
    // was not added, so deciders may ask every frame.
    if (enemyFSMSystem) enemyFSMSystem->PerformTranslate(id);
}

void EnemyManager::EnemyIdle() {
    PerformTranslate(EnemyStateConst::EnemyIdleState);
}

void EnemyManager::EnemyChase() {
    PerformTranslate(EnemyStateConst::EnemyChaseState);
}

void EnemyManager::EnemyAttack() {
    PerformTranslate(EnemyStateConst::EnemyAttackState);
}

bool EnemyManager::IsDead() const {
    return InState(enemyFSMSystem, EnemyStateConst::EnemyDiethState);
}

void EnemyManager::Frighten(float seconds) {
    // The later end wins, so a short fright can't cut a long one: 5 s from time 10 lasts until 15,
    // and 2 s more at time 12 would end at 14 and changes nothing.
    frightenedUntil = std::max(frightenedUntil, engine::Engine::Current().time.Time() + seconds);
}

bool EnemyManager::Frightened() const {
    return engine::Engine::Current().time.Time() < frightenedUntil;
}

PlayerManager* EnemyManager::LivePlayer() const {
    PlayerManager* player = playerManager();
    // Callers use playerObj() of the result without a check of their own, which rests on this
    // test.
    if (!player || !player->playerObj() || player->PlayerIsDeath()) return nullptr;
    return player;
}

void EnemyManager::LeavePlayersReach() {
    PlayerManager* player = playerManager();
    if (!player) return;
    auto& list = player->seekEnemyList;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& e) { return e.Is(this); }),
               list.end());
}

bool EnemyManager::InPredatorsReach(PlayerManager& player, float d) const {
    const engine::Node* model = player.characterModel.Get();
    const auto* reach = model ? model->GetComponent<PredatorReach>() : nullptr;
    const auto* body = GetComponent<engine::BoxCollider>();
    // Lacking either shape, plain distance decides: with a range of 10, 9.9 is in reach and 10 is
    // not.
    if (!reach || !body) return d < attackRange;
    return reach->Touches(*body);
}

bool EnemyManager::BiteReaches(PlayerManager& player) const {
    const auto* jaws = GetComponent<PredatorReach>();
    const auto* body = player.playerObj()->GetComponent<engine::BoxCollider>();
    // A missing shape counts as reaching, which leaves the caller's attackRange test as the only
    // limit.
    return !jaws || !body || jaws->Touches(*body);
}

bool EnemyManager::PredatorCanAct() const {
    GameManager* game = gameManager();
    return !game || game->gameState() == GameState::Battle;
}

void EnemyManager::EnemyStateDecide() {
    PlayerManager* player = LivePlayer();
    if (!player) return;
    const float d = glm::distance(GetTransform().Position(), player->playerObj()->transform.Position());
    auto& list = player->seekEnemyList;
    // The list is brought up to date before any state is chosen, because the branches below return
    // early. The search before adding keeps the animal from being listed twice.
    if (InPredatorsReach(*player, d)) {
        if (std::none_of(list.begin(), list.end(), [this](const auto& e) { return e.Is(this); }))
            list.emplace_back(this);
    } else {
        LeavePlayersReach();
    }
    // A frightened animal runs, near or far, until the fright wears off.
    if (enemyType == EnemyType::Gentle && Frightened()) {
        EnemyChase();
        return;
    }
    if (d < attackRange) {
        // A gentle animal this close keeps the state it has: one already running runs on.
        if (enemyType != EnemyType::Invasive) return;
        // Before the battle (the camera opening) the predator cannot fight back: wait beside it.
        if (!PredatorCanAct()) {
            EnemyIdle();
        } else if (BiteReaches(*player)) {
            EnemyAttack();
        } else {
            EnemyChase();  // close, but not facing it: turn and close in
        }
        return;
    }
    // With a sight range of 30, 40 means idle and 20 means chase; at exactly 30 the state stays as
    // it was, as no branch takes it.
    if (d > sightRange) {
        EnemyIdle();
    } else if (d < sightRange) {
        EnemyChase();
    }
}

// --- Moving ------------------------------------------------------------------------

void EnemyManager::EnemyMove(float walkSpped) {
    engine::Rigidbody* body = mRigidboy.Get();
    if (!body) return;
    const engine::Node* model = enemyModel.Get();
    const glm::vec3 forward = model ? model->transform.Forward() : GetTransform().Forward();
    movingDirect = forward * walkSpped;
    // The run's stride is made for the chase speed: the rate follows how fast the body really went
    // (held by a rock or a slope it goes slower), read before this step's velocity replaces it.
    if (engine::Animator* animator = mAnimator.Get()) {
        // Only the horizontal part counts, so falling doesn't quicken the legs.
        const glm::vec3 v = body->Velocity();
        // A walk speed of 0 selects the run alone, so only the rate is used. For a run made for 5
        // units a second, a body moving at 2.5 gets 0.5, and one held still gets the lower limit
        // of 0.25.
        const StrideSpeeds run{0.0f, 1.0f, kAnimalRunSpeed, 1.0f};
        animator->speed = DriveForGroundSpeed(glm::length(glm::vec2(v.x, v.z)), run).rate;
        gaitDriven = true;
    }
    // Keeps the body on a downhill slope; over a drop deeper than GroundStepDown the present fall
    // speed is kept.
    const float vertical = GroundFollowVelocity(GetNode(), movingDirect, body->Velocity().y);
    body->SetVelocity(glm::vec3(movingDirect.x, vertical, movingDirect.z));
}

void EnemyManager::EnemyRotate(float rotateSpped) {
    PlayerManager* predator = LivePlayer();
    if (!predator) return;
    const glm::vec3 self = GetTransform().Position();
    const glm::vec3 player = predator->playerObj()->transform.Position();
    glm::vec3 direction;
    if (enemyType == EnemyType::Invasive) {
        direction = player - self;
    } else if (enemyType == EnemyType::Gentle) {
        direction = self - player;
    } else {
        return;
    }
    // The share of the remaining turn made this frame: 0.02 s at speed 5 gives a tenth, so the
    // turn slows as it nears its goal. The cap at 1 stops a long frame from swinging past it.
    const float t = std::min(engine::Engine::Current().time.DeltaTime() * rotateSpped, 1.0f);
    engine::Transform& transform = GetTransform();
    transform.SetRotation(glm::slerp(transform.Rotation(), engine::LookRotation(direction), t));
}

// --- Fighting ----------------------------------------------------------------------

void EnemyManager::EnemyHitUp(float atk) {
    // A carcass is food, not prey: hitting it again must not pay the kill twice.
    if (IsDead()) return;
    hp -= atk;
    engine::ui::Slider* bar = hpSlider.Get();
    if (bar) bar->SetValue(hp / tempHP);
    // Built after the health is lowered, so a killing blow is heavy whatever its size. With full
    // health 100, a blow of 40 is heavy and one of 20 is not, unless it kills.
    const StrikeReport report{this, atk, hp <= 0 || atk >= tempHP * kHeavyShare, hp <= 0};
    if (auto* feedback = GetComponent<HitFeedback>()) feedback->Show(atk, report.heavy);
    if (report.heavy) {
        if (CameraManager* camera = cameraManager()) camera->Shake(kHeavyShake);
    }
    if (hp <= 0) {
        EnemyDieth();
        if (bar) bar->GetNode().SetActive(false);
    }
    // Sent last, so listeners to a killing blow find the death already handled.
    HitEvents::strikeLanded.Invoke(report);
}

namespace {
// A carcass reads as food from afar: its coat turns darker and redder.
constexpr glm::vec4 kCarcassTint{0.62f, 0.42f, 0.38f, 1.0f};

void TintCarcass(engine::Node& model) {
    // The tint multiplies the colour instead of setting it. HitFeedback's flash also works by
    // ratios, so as it fades back to 1 the tint remains.
    for (auto* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->material.color *= kCarcassTint;
}
}  // namespace

void EnemyManager::EnemyDieth() {
    // The state changes first, since IsDead reads it and EnemyHitUp relies on that to turn away
    // later blows. There is no such check here: a second call would tint and pay again.
    PerformTranslate(EnemyStateConst::EnemyDiethState);
    if (engine::Rigidbody* body = mRigidboy.Get()) {
        engine::Engine::Current().world.Destroy(body);
        // With the handle empty, EnemyMove returns at once and can't push the carcass.
        mRigidboy.Reset();
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetTrigger(true);
    if (engine::Node* model = enemyModel.Get()) TintCarcass(*model);
    PlayerDataManager* data = playerDataManager();
    // Without both managers the animal still dies, but nothing is paid.
    if (!playerManager() || !data) return;
    LeavePlayersReach();
    data->AddHP();
    data->AddEmpirical(kKillExperience);
    data->AddAdventurePoints(kKillPoints);
}

void EnemyManager::AttackStatae(bool state) {
    engine::Scheduler& scheduler = engine::Engine::Current().scheduler;
    // The old call is cancelled even when starting, so starting twice leaves one series of bites,
    // timed from the latest start. An id of 0 means none is running.
    if (attackCall) scheduler.Cancel(attackCall);
    attackCall = 0;
    if (state)
        attackCall = scheduler.InvokeRepeating(
            this, [this] { AttackPlayer(); }, kAttackSeconds, kAttackSeconds);
}

void EnemyManager::AttackPlayer() {
    // The bite is skipped, not saved up: the series keeps its beat and the next one comes at its
    // usual time.
    if (!PredatorCanAct()) return;
    PlayerDataManager* data = playerDataManager();
    if (!data) return;
    data->SubHP(kBite);
    PlayHurtSound(*this);
    HitEvents::predatorBitten.Invoke(kBite);
}

void EnemyManager::PlayerCheckPosition() {
    // The whole node goes, without passing through EnemyDieth, so a fall out of the world pays no
    // reward.
    if (GetTransform().Position().y < kFallDepth) engine::Engine::Current().world.Destroy(&GetNode());
}
