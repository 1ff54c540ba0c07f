#pragma once
// The exit confirmation. The channel decides: with its own exit dialog
// allowed (showExit) the panel asks; otherwise showing it quits at once.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class ExitPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void ExitGame();

    engine::Handle<engine::ui::Button> noBtn;
    engine::Handle<engine::ui::Button> yesBtn;
};
