#include "shell/PausePanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/LevelRun.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(PausePanel, BasePanel, engine::Field("restartBtn", &PausePanel::restartBtn),
                                engine::Field("homeBtn", &PausePanel::homeBtn),
                                engine::Field("resumeBtn", &PausePanel::resumeBtn));

void PausePanel::Init() {
    OnClick(restartBtn, [this] {
        Restart();
        PlayClick();
    });
    OnClick(homeBtn, [this] {
        GoHome();
        PlayClick();
    });
    OnClick(resumeBtn, [this] {
        Resume();
        PlayClick();
    });
}

void PausePanel::ShowPanel() {
    BasePanel::ShowPanel();
    LevelRun::SetTimeScale(0.0f);
    AdShow::AdPause();
}

void PausePanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    LevelRun::SetTimeScale(1.0f);
    AdShow::AdInGame();
}

void PausePanel::Restart() {
    LevelRun::Restart();
}

void PausePanel::GoHome() {
    LevelRun::GoHome();
}

void PausePanel::Resume() {
    UIManagerQ::Instance().HidePanel<PausePanel>();
}
