/*
 * Plays the jump's sound and animation while the predator steers and moves just as in the idle
 * state. The state itself asks for no upward speed, so the leap is the animation's.
 */
#pragma once
#include "characters/CharacterCues.h"
#include "characters/FSMState.h"
#include "characters/PlayerManager.h"

class PlayerJumpState : public CharacterFSMState<PlayerManager> {
public:
    explicit PlayerJumpState(PlayerManager* owner)
        : CharacterFSMState(PlayerStateConst::PlayerJumpState, owner) {}
    void DoBeforeEntering() override {
        PlayCharacterSound(*owner, "Player-Jump");
        SetCharacterTrigger(owner->mAnimator, "Jump");
    }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Jump"); }
    void Update() override { owner->PlayerRotate(80.0f); }
    void FixedUpdate() override { owner->PlayerMove(8.0f * owner->StridePace()); }
};
