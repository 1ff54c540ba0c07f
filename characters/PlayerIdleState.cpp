#include "characters/PlayerIdleState.h"

void PlayerIdleState::Update() {
    // The blend follows the body, not the stick: turning on the spot is not a walk.
    owner->DriveGait();
    owner->PlayerRotate(80.0f);
}
