/*
 * Returns the game to normal speed and opens the home hub on scene start.
 */
#include "shell/MenuScene.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/MainPanel.h"
#include "shell/ShellRoutes.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(MenuScene);

void MenuScene::Start() {
    shellroutes::SetTimeScale(1.0f);
    UIManagerQ::Instance().ShowPanel<MainPanel>();
}
