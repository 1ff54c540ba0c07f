#pragma once
// One more unlocked level for a rewarded video.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class UnlockPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void UnLockLevel();

    engine::Handle<engine::ui::Button> unLockBtn;
    engine::Handle<engine::ui::Button> closeBtn;
};
