/*
 * The state that jumps, bites and roars start from: frame ticks steer and feed the walk blend,
 * fixed ticks move the body at 8 times the pace stamina allows.
 */
#pragma once
#include "characters/CharacterCues.h"
#include "characters/FSMState.h"
#include "characters/PlayerManager.h"

class PlayerIdleState : public CharacterFSMState<PlayerManager> {
public:
    explicit PlayerIdleState(PlayerManager* owner)
        : CharacterFSMState(PlayerStateConst::PlayerIdleState, owner) {}
    void DoBeforeEntering() override { SetCharacterTrigger(owner->mAnimator, "Idle"); }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Idle"); }
    void Update() override;
    void FixedUpdate() override { owner->PlayerMove(8.0f * owner->StridePace()); }
};
