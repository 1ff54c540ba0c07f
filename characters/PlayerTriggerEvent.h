#pragma once
// On the player object: forwards the beginning and the end of trigger-volume
// contacts to the player manager (staying in one says nothing).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/TriggerListener.h"

class PlayerManager;

class PlayerTriggerEvent : public engine::Component, public engine::TriggerListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Handle<PlayerManager> playerManager;
};
