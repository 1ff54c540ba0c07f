/*
 * Opens the game's first screen: sets the time scale back to 1, then has the panel manager show
 * StartPanel.
 */
#include "shell/StartScene.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "shell/ShellRoutes.h"
#include "shell/StartPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(StartScene);

void StartScene::Start() {
    engine::Log::Info("显示开始界面");
    shellroutes::SetTimeScale(1.0f);
    UIManagerQ::Instance().ShowPanel<StartPanel>();
}
