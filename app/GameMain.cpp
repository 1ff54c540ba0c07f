#include "app/GameMain.h"

#include "app/MainFacade.h"
#include "engine/core/ComponentRegistry.h"

SW_REGISTER_COMPONENT(GameMain);

void GameMain::Start() {
    MainFacade::Instance().StartUp();
}

// Leaving the game scene takes its managers with it; the next visit starts afresh.
void GameMain::OnDestroy() {
    MainFacade::Instance().ReleaseGameScene();
}
