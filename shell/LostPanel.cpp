/*
 * Presents a lost level and leaves its two ways out to LevelRun, which both binds the buttons and
 * carries out the replay or the return home.
 */
#include "shell/LostPanel.h"

#include "audio/BKMusic.h"
#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/LevelRun.h"

SW_REGISTER_COMPONENT_WITH_BASE(LostPanel, BasePanel, engine::Field("restartBtn", &LostPanel::restartBtn),
                                engine::Field("homeBtn", &LostPanel::homeBtn));

void LostPanel::Init() {
    LevelRun::Bind(*this, restartBtn, [this] { Restart(); });
    LevelRun::Bind(*this, homeBtn, [this] { GoHome(); });
}

void LostPanel::ShowPanel() {
    BasePanel::ShowPanel();
    // BKMusic may have no instance; the panel then opens without the sound.
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Lost");
    AdShow::AdLost();
}

void LostPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdInGame();
}

void LostPanel::Restart() {
    LevelRun::Restart();
}

void LostPanel::GoHome() {
    LevelRun::GoHome();
}
