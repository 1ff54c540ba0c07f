#pragma once
// The side-bar offer, opened by the HUD, which stops the game (time scale 0)
// first. Opened so during a battle, closing it sets the time scale back to 1.
#include <functional>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class SidebarPanel : public BasePanel {
public:
    // Whether a battle is running; set by the game scene while it lives.
    static inline std::function<bool()> isBattle;

    void Init() override;
    void ShowPanel() override;

    engine::Handle<engine::ui::Button> okBtm;
    engine::Handle<engine::ui::Button> closeBtn;

private:
    void Close();
    bool resumeOnClose = false;
};
