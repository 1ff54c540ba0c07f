#pragma once
// The shell's overlay of the game scene: pause and settings buttons. It shows
// without animation or ad, so the game stays in view.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class GamePanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    engine::Handle<engine::ui::Button> pauseBtn;
    engine::Handle<engine::ui::Button> settingBtn;
};
