#include "characters/PlayerAnimatorEvent.h"

#include "characters/PlayerManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"

SW_REGISTER_COMPONENT(PlayerAnimatorEvent);

void PlayerAnimatorEvent::Start() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    // A matching clip of 1.2 s gets events at 0.7, 0.9, 1.1 and 1.2 s; once idle is current, the
    // remaining requests change nothing.
    for (const engine::AnimationClipInfo& clip : animator->Clips()) {
        if (clip.name.find("Jump") == std::string::npos && clip.name.find("Attack") == std::string::npos)
            continue;
        // The later events ask again, in case something else took the state meanwhile.
        for (float before : {0.5f, 0.3f, 0.1f, 0.0f})
            animator->AddEvent(clip.name, clip.length - before, "PlayerIdle");
    }
}

bool PlayerAnimatorEvent::OnAnimationEvent(std::string_view handler) {
    if (handler != "PlayerIdle") return false;
    PlayerIdle();
    return true;
}

void PlayerAnimatorEvent::PlayerIdle() {
    PlayerManager* player = playerManager();
    // A bite's late events may still come in the frame of a death; they must not revive it.
    if (player && !player->PlayerIsDeath()) player->PerformTranslate(PlayerStateConst::PlayerIdleState);
}
