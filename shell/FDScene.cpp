/*
 * Opens the lucky bag panel when its scene object starts.
 */
#include "shell/FDScene.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/FDPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(FDScene);

void FDScene::Start() {
    UIManagerQ::Instance().ShowPanel<FDPanel>();
}
