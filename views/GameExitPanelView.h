#pragma once
// Asks before leaving the app, over the main menu: cancel closes the dialog,
// confirm hands the quit to the native channel layer. Both restart game time,
// although the menu below runs with it stopped.
#include "views/ConfirmDialogView.h"

class GameExitPanelView : public ConfirmDialogView {
public:
    void Enter_BTNOnClick() override;
};
