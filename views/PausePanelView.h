#pragma once
// The pause dialog over the HUD, opened with game time already stopped:
// continue (cancel) goes back to the game, leave (confirm) goes to the main
// menu. Both restart game time.
#include "views/ConfirmDialogView.h"

class PausePanelView : public ConfirmDialogView {
public:
    void Enter_BTNOnClick() override;
};
