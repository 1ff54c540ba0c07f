#pragma once
#include "characters/CharacterCues.h"
#include "characters/FSMState.h"
#include "characters/PlayerManager.h"

class PlayerDiethState : public CharacterFSMState<PlayerManager> {
public:
    explicit PlayerDiethState(PlayerManager* owner)
        : CharacterFSMState(PlayerStateConst::PlayerDiethState, owner) {}
    void DoBeforeEntering() override {
        PlayCharacterSound(*owner, "Player-Death");
        PlayCharacterSound(*owner, "Player - Game - Over");
        SetCharacterTrigger(owner->mAnimator, "Death");
    }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Death"); }
    // The body keeps no stride of its last walk: nothing else steers it while dead.
    void FixedUpdate() override { owner->PlayerHalt(); }
};
