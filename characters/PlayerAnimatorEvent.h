#pragma once
// On the predator's model: jump and attack animations hand the predator back
// to its idle state shortly before they end.
#include <string_view>

#include "app/base/ManagerAccess.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"

class PlayerAnimatorEvent : public engine::Component,
                            public engine::AnimationEventReceiver,
                            public ManagerAccess {
public:
    // Adds the idle events to every clip whose name contains "Jump" or "Attack".
    void Start() override;
    bool OnAnimationEvent(std::string_view handler) override;
    void PlayerIdle();
};
