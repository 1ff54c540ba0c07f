/*
 * Restores normal game speed, takes away the earlier panels, then shows the loading panel and
 * hands it the load of MainScene as its completion.
 */
#include "shell/LoadHomeScene.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/LoadPanel.h"
#include "shell/ShellRoutes.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(LoadHomeScene);

void LoadHomeScene::Start() {
    shellroutes::SetTimeScale(1.0f);
    shellroutes::HidePreviousScenePanels();
    shellroutes::FinishPendingHide("LoadPanel");
    if (LoadPanel* panel = UIManagerQ::Instance().ShowPanel<LoadPanel>()) {
        panel->GoMain([] { shellroutes::LoadScene("MainScene"); });
    }
}
