/*
 * Keeps an animal running: sounds and animation start once on entry, then each update moves and
 * turns it. Gentle animals flee in this same state, because EnemyRotate turns them away from the
 * player.
 */
#pragma once
#include "characters/CharacterCues.h"
#include "characters/EnemyManager.h"
#include "characters/FSMState.h"

class EnemyChaseState : public CharacterFSMState<EnemyManager> {
public:
    explicit EnemyChaseState(EnemyManager* owner)
        : CharacterFSMState(EnemyStateConst::EnemyChaseState, owner) {}
    void DoBeforeEntering() override {
        PlayCharacterSound(*owner, "Rabbit-Death");
        PlayCharacterSound(*owner, "Energy-Low");
        SetCharacterTrigger(owner->mAnimator, "Run");
    }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Run"); }
    void Update() override {
        owner->EnemyMove(5.0f);
        owner->EnemyRotate(8.0f);
        /* Comes last, as it may switch to another state. */
        owner->EnemyStateDecide();
    }
};
