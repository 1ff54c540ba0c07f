#pragma once
// Not added to the machine: a request for its id leaves the animal as it is.
#include "characters/EnemyManager.h"
#include "characters/FSMState.h"

class EnemyHitUpState : public CharacterFSMState<EnemyManager> {
public:
    explicit EnemyHitUpState(EnemyManager* owner)
        : CharacterFSMState(EnemyStateConst::EnemyHitUpState, owner) {}
};
