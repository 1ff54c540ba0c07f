#pragma once
// Sounds and animation triggers of a character; a missing sound player or
// animation controller leaves the character silent or still, never broken.
// The fight's sounds are chosen here: the states and managers say what
// happened, this says what it sounds like.
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"

class EnemyManager;
class ManagerAccess;

void PlayCharacterSound(const ManagerAccess& access, const char* name);

// The predator's attack: a bite, or the paw's swipe.
void PlayAttackSound(const ManagerAccess& access, bool paw);
// What the attack met, as it begins: a blow by the weight of the heaviest animal in reach, or
// only air. Call it before the damage is dealt (a kill takes the animal's body away).
void PlayAttackOutcome(const ManagerAccess& access, const std::vector<engine::Handle<EnemyManager>>& inReach);
// The predator bitten; its death cry says it instead when the bite killed it.
void PlayHurtSound(const ManagerAccess& access);
// The predator's roar (the Roar button's, never the attack's).
void PlayRoarSound(const ManagerAccess& access);

inline void SetCharacterTrigger(const engine::Handle<engine::Animator>& animator, std::string_view name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

inline void ResetCharacterTrigger(const engine::Handle<engine::Animator>& animator, std::string_view name) {
    if (engine::Animator* a = animator.Get()) a->ResetTrigger(name);
}
