#pragma once
// Not added to the machine: a request for its id leaves the animal as it is.
#include "characters/CharacterCues.h"
#include "characters/EnemyManager.h"
#include "characters/FSMState.h"

class EnemyJumpState : public CharacterFSMState<EnemyManager> {
public:
    explicit EnemyJumpState(EnemyManager* owner)
        : CharacterFSMState(EnemyStateConst::EnemyJumpState, owner) {}
    void DoBeforeEntering() override { SetCharacterTrigger(owner->mAnimator, "Jump"); }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Jump"); }
};
