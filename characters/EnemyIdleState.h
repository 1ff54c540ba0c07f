/*
 * Plays the idle animation and checks on each update whether the player has come near enough to
 * chase or attack.
 */
#pragma once
#include "characters/CharacterCues.h"
#include "characters/EnemyManager.h"
#include "characters/FSMState.h"

class EnemyIdleState : public CharacterFSMState<EnemyManager> {
public:
    explicit EnemyIdleState(EnemyManager* owner)
        : CharacterFSMState(EnemyStateConst::EnemyIdleState, owner) {}
    void DoBeforeEntering() override { SetCharacterTrigger(owner->mAnimator, "Idle"); }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Idle"); }
    void Update() override { owner->EnemyStateDecide(); }
};
