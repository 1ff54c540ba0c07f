/*
 * Plays the death sound and animation on entry. With no Update of its own it makes no state
 * decision, so a carcass does not start chasing again.
 */
#pragma once
#include "characters/CharacterCues.h"
#include "characters/EnemyManager.h"
#include "characters/FSMState.h"

class EnemyDiethState : public CharacterFSMState<EnemyManager> {
public:
    explicit EnemyDiethState(EnemyManager* owner)
        : CharacterFSMState(EnemyStateConst::EnemyDiethState, owner) {}
    void DoBeforeEntering() override {
        PlayCharacterSound(*owner, "Mammoth-Death");
        SetCharacterTrigger(owner->mAnimator, "Death");
    }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Death"); }
};
