/*
 * Switches the overlay's node on and off and opens the pause and settings panels from its two
 * buttons. ShowPanel does not call the base version, while HidePanel does and hands it the
 * caller's callback.
 */
#include "shell/GamePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Button.h"
#include "shell/PausePanel.h"
#include "shell/SettingPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(GamePanel, BasePanel, engine::Field("pauseBtn", &GamePanel::pauseBtn),
                                engine::Field("settingBtn", &GamePanel::settingBtn));

void GamePanel::Init() {
    OnClick(pauseBtn, [] { UIManagerQ::Instance().ShowPanel<PausePanel>(); });
    OnClick(settingBtn, [] { UIManagerQ::Instance().ShowPanel<SettingPanel>(); });
}

void GamePanel::ShowPanel() {
    engine::SetNodeActive(GetNode(), true);
}

void GamePanel::HidePanel(Callback cellBack) {
    engine::SetNodeActive(GetNode(), false);
    BasePanel::HidePanel(std::move(cellBack));
}
