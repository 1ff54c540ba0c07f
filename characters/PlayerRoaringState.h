#pragma once
// A state nothing in the game enters.
#include "characters/FSMState.h"
#include "characters/PlayerManager.h"

class PlayerRoaringState : public CharacterFSMState<PlayerManager> {
public:
    explicit PlayerRoaringState(PlayerManager* owner)
        : CharacterFSMState(PlayerStateConst::PlayerRoaringState, owner) {}
};
