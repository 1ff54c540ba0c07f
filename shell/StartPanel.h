#pragma once
// The start screen: its bar fills, then the game scene "Main" loads.
#include "shell/ProgressPanel.h"

class StartPanel : public ProgressPanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void GoMain();
};
