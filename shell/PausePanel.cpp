/*
 * Freezes the game while open by tying the time scale to showing and hiding. The buttons are bound
 * through LevelRun, which also handles replay and home.
 */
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
    LevelRun::Bind(*this, restartBtn, [this] { Restart(); });
    LevelRun::Bind(*this, homeBtn, [this] { GoHome(); });
    LevelRun::Bind(*this, resumeBtn, [this] { Resume(); });
}

void PausePanel::ShowPanel() {
    BasePanel::ShowPanel();
    // Everything on game time stops here, so whatever must move while paused has to use unscaled
    // time.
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
    // Hiding is enough to resume, because HidePanel sets the time scale back to 1.
    UIManagerQ::Instance().HidePanel<PausePanel>();
}
