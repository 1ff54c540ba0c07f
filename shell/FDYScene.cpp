/*
 * Opens the rain panel through UIManagerQ when the component starts.
 */
#include "shell/FDYScene.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/FDYPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(FDYScene);

void FDYScene::Start() {
    UIManagerQ::Instance().ShowPanel<FDYPanel>();
}
