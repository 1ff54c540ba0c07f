/*
 * Passes the "PlayerIdle" animation event on to the player manager; other event names return
 * false, which tells the caller they were not handled.
 */
#include "characters/EnemyAnimatorEvent.h"

#include "characters/PlayerManager.h"
#include "engine/core/ComponentRegistry.h"

SW_REGISTER_COMPONENT(EnemyAnimatorEvent);

bool EnemyAnimatorEvent::OnAnimationEvent(std::string_view handler) {
    if (handler != "PlayerIdle") return false;
    PlayerIdle();
    return true;
}

void EnemyAnimatorEvent::PlayerIdle() {
    if (PlayerManager* player = playerManager()) player->PlayerIdle();
}
