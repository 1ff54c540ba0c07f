#pragma once
// A dialog with a cancel and a confirm button ("Cancel_BTN", "Enter_BTN"),
// either of which may be missing from the template. Cancel restarts game time
// and closes the dialog; what confirm does is up to the dialog.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "views/APanelViewBase.h"

class ConfirmDialogView : public APanelViewBase {
public:
    engine::Handle<engine::ui::Button> Cancel_BTN;
    engine::Handle<engine::ui::Button> Enter_BTN;

    void OnCreate() override;
    void Start() override;

    void Cancel_BTNOnClick();
    virtual void Enter_BTNOnClick() = 0;
};
