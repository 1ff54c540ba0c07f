#pragma once
// The logout confirmation of the settings panel.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class LogoutPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void LogoutGame();

    engine::Handle<engine::ui::Button> noBtn;
    engine::Handle<engine::ui::Button> yesBtn;
};
