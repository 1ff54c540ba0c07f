#pragma once
// The loading screen between scenes: its bar fills, then the caller's
// completion runs (the next scene's load).
#include "shell/ProgressPanel.h"

class LoadPanel : public ProgressPanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    // action may be empty.
    void GoMain(Callback action);
};
