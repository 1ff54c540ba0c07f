#pragma once
// The end of a game: one button back to the main menu. Loaded anew for every
// game over (the return to the menu releases it), so its native reports go
// out once per game over.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "views/APanelViewBase.h"

class GameOverView : public APanelViewBase {
public:
    engine::Handle<engine::ui::Button> Return_BTN;

    void OnCreate() override;
    void Start() override;

    void Return_BTNOnClick();
};
