#pragma once
// A state nothing in the game enters.
#include "characters/FSMState.h"
#include "characters/PlayerManager.h"

class PlayerHitUpState : public CharacterFSMState<PlayerManager> {
public:
    explicit PlayerHitUpState(PlayerManager* owner)
        : CharacterFSMState(PlayerStateConst::PlayerHitUpState, owner) {}
};
