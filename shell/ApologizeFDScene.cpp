/*
 * Asks the shared panel manager for the apology bag when the component starts.
 */
#include "shell/ApologizeFDScene.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/ApologizeFDPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(ApologizeFDScene);

void ApologizeFDScene::Start() {
    UIManagerQ::Instance().ShowPanel<ApologizeFDPanel>();
}
