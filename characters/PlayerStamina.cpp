/*
 * Drains stamina during a run and refills it otherwise, with `winded` holding from an empty bar
 * until a quarter is back.
 */
#include "characters/PlayerStamina.h"

#include "player_data/PlayerDataManager.h"

float PlayerStamina::Pace(float forwardPush) const {
    // A winded push of 0.8 gives 0.5 / 0.8 = 0.625.
    return winded && forwardPush > WalkPush ? WalkPush / forwardPush : 1.0f;
}

void PlayerStamina::Step(float forwardPush, float dt, PlayerDataManager& data) {
    if (dt <= 0.0f) return;
    if (!winded && forwardPush > WalkPush) {
        data.SubStamina(RunCost * dt);
        if (data.Stamina <= 0.0f) winded = true;
        return;
    }
    const float most = data.StaminaMax();
    if (data.Stamina < most) data.AddStamina(Recovery * dt);
    if (winded && data.Stamina >= most * RecoveredShare) winded = false;
}
