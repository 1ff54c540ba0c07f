#pragma once
// The pause of a game: resume, replay or home. The game stands still (time
// scale 0) while it is open; its own animations run on real time.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class PausePanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    void Restart();
    void GoHome();
    void Resume();

    engine::Handle<engine::ui::Button> restartBtn;
    engine::Handle<engine::ui::Button> homeBtn;
    engine::Handle<engine::ui::Button> resumeBtn;
};
