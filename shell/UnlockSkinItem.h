#pragma once
// One coat of the unlock-skin shop, won by watching a video: the unlock button
// while locked, the unlocked mark once owned or worn.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

class UnlockSkinItem : public engine::Component {
public:
    // 0 locked; 1 owned and 2 in use both show as unlocked; other values only change `state`.
    void UpdateState(int newState);

    int id = 0;
    int state = 0;
    engine::Handle<engine::ui::Button> unlockBtn;
    engine::Handle<engine::ui::Button> unlockedBtn;

protected:
    void Start() override;
};
