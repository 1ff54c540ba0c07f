#pragma once
// The roar: its sound and animation, then back to idle as the clip fades.
#include "characters/CharacterCues.h"
#include "characters/FSMState.h"
#include "characters/PlayerManager.h"
#include "engine/core/Engine.h"

class PlayerRoaringState : public CharacterFSMState<PlayerManager> {
public:
    // The roar clip's length less its fade back to idle.
    static constexpr float Seconds = 1.2f;

    explicit PlayerRoaringState(PlayerManager* owner)
        : CharacterFSMState(PlayerStateConst::PlayerRoaringState, owner) {}
    void DoBeforeEntering() override {
        PlayCharacterSound(*owner, "Player-Roar");
        SetCharacterTrigger(owner->mAnimator, "Roar");
        elapsed = 0.0f;
    }
    void DoBeforeLeaving() override { ResetCharacterTrigger(owner->mAnimator, "Roar"); }
    void Update() override {
        elapsed += engine::Engine::Current().time.DeltaTime();
        if (elapsed >= Seconds) owner->PlayerIdle();
    }

private:
    float elapsed = 0.0f;
};
