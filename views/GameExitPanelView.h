#pragma once
// Asks before leaving the app, over the main menu: cancel closes the dialog,
// confirm hands the quit to the native channel layer.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "views/APanelViewBase.h"

class GameExitPanelView : public APanelViewBase {
public:
    engine::Handle<engine::ui::Button> Cancel_BTN;
    engine::Handle<engine::ui::Button> Enter_BTN;

    void OnCreate() override;
    void Start() override;

    void Cancel_BTNOnClick();
    void Enter_BTNOnClick();
};
