#pragma once
// The pause dialog over the HUD, opened with game time already stopped:
// continue goes back to the game, leave goes to the main menu. Both restart
// game time.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "views/APanelViewBase.h"

class PausePanelView : public APanelViewBase {
public:
    engine::Handle<engine::ui::Button> Cancel_BTN;
    engine::Handle<engine::ui::Button> Enter_BTN;

    void OnCreate() override;
    void Start() override;

    void Cancel_BTNOnClick();
    void Enter_BTNOnClick();
};
