#include "characters/CharacterCues.h"

#include <algorithm>

#include "app/base/ManagerAccess.h"
#include "audio/AudioManager.h"
#include "characters/EnemyManager.h"
#include "characters/PlayerManager.h"
#include "engine/physics/Rigidbody.h"

namespace {
// Below a small deer's mass a blow is light; from a mammoth's calf's up, heavy.
constexpr float LightBelowKg = 20.0f;
constexpr float HeavyFromKg = 500.0f;
// An animal without a body (none in the shipped templates) is struck like a middling one.
constexpr float UnknownKg = 60.0f;

// The blow by the mass of the animal struck: a hare; a wolf or a deer; a mammoth.
const char* ImpactFor(float mass) {
    if (mass < LightBelowKg) return "Hit-Light";
    if (mass < HeavyFromKg) return "Hit-Medium";
    return "Hit-Heavy";
}
}  // namespace

void PlayCharacterSound(const ManagerAccess& access, const char* name) {
    if (AudioManager* audio = access.audioManager()) audio->PlaySFX(name);
}

void PlayAttackSound(const ManagerAccess& access, bool paw) {
    PlayCharacterSound(access, paw ? "Player-Swipe" : "Player-Attack");
}

void PlayAttackOutcome(const ManagerAccess& access,
                       const std::vector<engine::Handle<EnemyManager>>& inReach) {
    // One blow however many are struck: the heaviest is the one heard.
    float heaviest = -1.0f;
    for (const auto& handle : inReach) {
        const EnemyManager* enemy = handle.Get();
        if (!enemy || enemy->IsDead()) continue;
        const engine::Rigidbody* body = enemy->mRigidboy.Get();
        heaviest = std::max(heaviest, body ? body->mass : UnknownKg);
    }
    PlayCharacterSound(access, heaviest < 0.0f ? "Attack-Miss" : ImpactFor(heaviest));
}

void PlayHurtSound(const ManagerAccess& access) {
    const PlayerManager* player = access.playerManager();
    if (player && player->PlayerIsDeath()) return;
    PlayCharacterSound(access, "Player-Hurt");
}

void PlayRoarSound(const ManagerAccess& access) {
    PlayCharacterSound(access, "Player-Roar");
}
