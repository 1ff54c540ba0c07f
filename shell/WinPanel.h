#pragma once
// The end of a won level: next level, replay or home. Opening it for the
// highest unlocked level unlocks the next one.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class WinPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    void Next();
    void Restart();
    void GoHome();

    engine::Handle<engine::ui::Button> nextBtn;
    engine::Handle<engine::ui::Button> restartBtn;
    engine::Handle<engine::ui::Button> homeBtn;
};
