#pragma once
// The end of a lost level: replay or home.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class LostPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    void Restart();
    void GoHome();

    engine::Handle<engine::ui::Button> restartBtn;
    engine::Handle<engine::ui::Button> homeBtn;
};
