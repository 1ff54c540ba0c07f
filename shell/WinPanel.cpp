/*
 * Drives the panel shown after a won level. Showing it plays the win sound, advances the wallet's
 * level when the level just played was the newest, and calls AdWin; hiding it calls AdInGame. The
 * three buttons lead straight into LevelRun.
 */
#include "shell/WinPanel.h"

#include "audio/BKMusic.h"
#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/LevelRun.h"

SW_REGISTER_COMPONENT_WITH_BASE(WinPanel, BasePanel, engine::Field("nextBtn", &WinPanel::nextBtn),
                                engine::Field("restartBtn", &WinPanel::restartBtn),
                                engine::Field("homeBtn", &WinPanel::homeBtn));

void WinPanel::Init() {
    LevelRun::Bind(*this, nextBtn, [this] { Next(); });
    LevelRun::Bind(*this, restartBtn, [this] { Restart(); });
    LevelRun::Bind(*this, homeBtn, [this] { GoHome(); });
}

void WinPanel::ShowPanel() {
    BasePanel::ShowPanel();
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Win");
    // With Levels() at 3, finishing level 3 calls NextLevel, while finishing level 2 leaves the
    // wallet as it was.
    BrawnManager& wallet = BrawnManager::Instance();
    // Replaying an older level unlocks nothing.
    if (wallet.tempLevelId >= wallet.Levels()) wallet.NextLevel();
    AdShow::AdWin();
}

void WinPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdInGame();
}

void WinPanel::Next() {
    LevelRun::Next();
}

void WinPanel::Restart() {
    LevelRun::Restart();
}

void WinPanel::GoHome() {
    LevelRun::GoHome();
}
