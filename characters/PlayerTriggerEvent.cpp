/*
 * Reports a contact's start as its collider and any contact's end as null, through the handle set
 * in PlayerManager::OnCreate; without a manager both are dropped.
 */
#include "characters/PlayerTriggerEvent.h"

#include "characters/PlayerManager.h"
#include "engine/core/ComponentRegistry.h"

SW_REGISTER_COMPONENT(PlayerTriggerEvent);

void PlayerTriggerEvent::OnTriggerEnter(engine::Collider& other) {
    if (PlayerManager* player = playerManager.Get()) player->SetCurrentCollider(&other);
}

void PlayerTriggerEvent::OnTriggerExit(engine::Collider& other) {
    (void)other;
    if (PlayerManager* player = playerManager.Get()) player->SetCurrentCollider(nullptr);
}
