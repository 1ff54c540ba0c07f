/*
 * Holds the eating animation while frame ticks turn the predator to its food and fixed ticks step
 * it closer; the state never ends itself, so the manager must move it on.
 */
#pragma once
#include "characters/CharacterCues.h"
#include "characters/FSMState.h"
#include "characters/PlayerManager.h"

class PlayerEatingState : public CharacterFSMState<PlayerManager> {
public:
    explicit PlayerEatingState(PlayerManager* owner)
        : CharacterFSMState(PlayerStateConst::PlayerEatingState, owner) {}
    void DoBeforeEntering() override { SetCharacterTrigger(owner->mAnimator, "Eating"); }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Eating"); }
    void Update() override { owner->FaceFoodStep(); }
    void FixedUpdate() override { owner->ApproachFoodStep(); }
};
