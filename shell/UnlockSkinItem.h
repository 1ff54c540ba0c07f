#pragma once
// One coat of the unlock-skin shop, won by watching a video: the unlock button
// while locked; once won, the unlocked mark with the wear button, or the "in
// use" mark while the predator wears it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

class UnlockSkinItem : public engine::Component {
public:
    // 0 locked, 1 owned, 2 in use; other values only change `state`.
    void UpdateState(int newState);

    int id = 0;
    int state = 0;
    engine::Handle<engine::ui::Button> unlockBtn;
    engine::Handle<engine::ui::Button> unlockedBtn;
    engine::Handle<engine::ui::Button> UseBtn;
    engine::Handle<engine::ui::Button> UsedBtn;

protected:
    void Start() override;
};
