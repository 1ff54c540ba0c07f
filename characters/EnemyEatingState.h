#pragma once
// Not added to the machine: a request for its id leaves the animal as it is.
#include "characters/EnemyManager.h"
#include "characters/FSMState.h"

class EnemyEatingState : public CharacterFSMState<EnemyManager> {
public:
    explicit EnemyEatingState(EnemyManager* owner)
        : CharacterFSMState(EnemyStateConst::EnemyEatingState, owner) {}
};
