#pragma once
// 10 brawns for a rewarded video (above the refill cap).
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class BrawnPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void GetBrawn();

    engine::Handle<engine::ui::Button> noBtn;
    engine::Handle<engine::ui::Button> freeBtn;
};
