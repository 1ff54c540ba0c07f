#include "characters/PlayerIdleState.h"

#include "game/InputManager.h"

void PlayerIdleState::Update() {
    if (InputManager* input = owner->inputManager()) {
        // Pushed forward the blend runs, otherwise (or winded) it walks.
        const float pace = owner->Running() ? 2.0f : 1.0f;
        if (engine::Animator* animator = owner->mAnimator.Get())
            animator->SetFloat("Forwad", input->targetPosition * pace);
    }
    owner->PlayerRotate(80.0f);
}
