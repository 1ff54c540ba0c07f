/*
 * Fires the Reset trigger on entry and clears it on leaving; with no tick overridden, input
 * neither turns nor moves the predator meanwhile.
 */
#pragma once
#include "characters/CharacterCues.h"
#include "characters/FSMState.h"
#include "characters/PlayerManager.h"

class PlayerRestState : public CharacterFSMState<PlayerManager> {
public:
    explicit PlayerRestState(PlayerManager* owner)
        : CharacterFSMState(PlayerStateConst::PlayerRestState, owner) {}
    void DoBeforeEntering() override { SetCharacterTrigger(owner->mAnimator, "Reset"); }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Reset"); }
};
