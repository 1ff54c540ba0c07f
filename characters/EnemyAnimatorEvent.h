#pragma once
// May sit on an animal's model: its clips' "PlayerIdle" events put the
// predator into its idle state. Code never attaches it.
#include <string_view>

#include "app/base/ManagerAccess.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"

class EnemyAnimatorEvent : public engine::Component,
                           public engine::AnimationEventReceiver,
                           public ManagerAccess {
public:
    bool OnAnimationEvent(std::string_view handler) override;
    void PlayerIdle();
};
