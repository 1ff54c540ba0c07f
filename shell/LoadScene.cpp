/*
 * Sets time scale 1 before anything else, because the bar fills on game time and would stand still
 * at 0. The loading panel then receives the load of GameScene as its completion.
 */
#include "shell/LoadScene.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "shell/BrawnManager.h"
#include "shell/LoadPanel.h"
#include "shell/ShellRoutes.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(LoadScene);

void LoadScene::Start() {
    shellroutes::SetTimeScale(1.0f);
    shellroutes::HidePreviousScenePanels();
    shellroutes::FinishPendingHide("LoadPanel");
    if (LoadPanel* panel = UIManagerQ::Instance().ShowPanel<LoadPanel>()) {
        panel->GoMain([] {
            engine::Log::Info("关卡:" + std::to_string(BrawnManager::Instance().tempLevelId));
            shellroutes::LoadScene("GameScene");
        });
    }
}
