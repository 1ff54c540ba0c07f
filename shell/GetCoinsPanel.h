/*
 * Declares a panel whose two buttons, bound in Init, either close it or start the video request.
 */
#pragma once
// 2000 coins for a rewarded video.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class GetCoinsPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void GetCoins();

    engine::Handle<engine::ui::Button> noBtn;
    engine::Handle<engine::ui::Button> freeBtn;
};
