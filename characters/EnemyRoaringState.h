#pragma once
// Not added to the machine: a request for its id leaves the animal as it is.
#include "characters/EnemyManager.h"
#include "characters/FSMState.h"

class EnemyRoaringState : public CharacterFSMState<EnemyManager> {
public:
    explicit EnemyRoaringState(EnemyManager* owner)
        : CharacterFSMState(EnemyStateConst::EnemyRoaringState, owner) {}
};
