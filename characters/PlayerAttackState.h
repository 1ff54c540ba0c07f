/*
 * Plays one strike, switching between two animations from entry to entry, while the owner spends
 * its strike turn frame by frame.
 */
#pragma once
#include "characters/CharacterCues.h"
#include "characters/FSMState.h"
#include "characters/PlayerManager.h"

class PlayerAttackState : public CharacterFSMState<PlayerManager> {
public:
    explicit PlayerAttackState(PlayerManager* owner)
        : CharacterFSMState(PlayerStateConst::PlayerAttackState, owner) {}
    void DoBeforeEntering() override {
        PlayAttackSound(*owner, currentAttactModel);
        SetCharacterTrigger(owner->mAnimator, currentAttactModel ? "AttackPaw" : "Attack");
        currentAttactModel = !currentAttactModel;
    }
    void DoBeforeLeaving() override {
        // Both are reset, since the flag has already flipped and no longer names the one that was
        // set.
        ResetCharacterTrigger(owner->mAnimator, "Attack");
        ResetCharacterTrigger(owner->mAnimator, "AttackPaw");
        // A strike cut short must not leave turn behind.
        owner->strikeTurnLeft = 0.0f;
    }
    void Update() override { owner->StrikeTurnStep(); }

    // Which of the two attack animations comes next (spelled so).
    bool currentAttactModel = false;
};
