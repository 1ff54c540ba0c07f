/*
 * Runs the attack animation and the repeating bite from entry to leaving, and lets the owner
 * choose the state anew on each update.
 */
#pragma once
#include "characters/CharacterCues.h"
#include "characters/EnemyManager.h"
#include "characters/FSMState.h"

class EnemyAttackState : public CharacterFSMState<EnemyManager> {
public:
    explicit EnemyAttackState(EnemyManager* owner)
        : CharacterFSMState(EnemyStateConst::EnemyAttackState, owner) {}
    void DoBeforeEntering() override {
        SetCharacterTrigger(owner->mAnimator, "Attack");
        owner->AttackStatae(true);
    }
    void DoBeforeLeaving() override {
        ResetCharacterTrigger(owner->mAnimator, "Attack");
        /* Without this the bite timer would run on into the next state. */
        owner->AttackStatae(false);
    }
    void Update() override { owner->EnemyStateDecide(); }
};
