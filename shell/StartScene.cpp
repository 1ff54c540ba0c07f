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
    // The road may start again from any screen (the privacy gate): clear it, and
    // let a start panel still dropping out end, so that the bar runs afresh.
    shellroutes::HidePreviousScenePanels();
    shellroutes::FinishPendingHide("StartPanel");
    UIManagerQ::Instance().ShowPanel<StartPanel>();
}
