#include "game/GameScene.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

SW_REGISTER_COMPONENT(GameScene);

// The shell's panel manager has not landed yet: say what would be shown.
void GameScene::OnCreate() {
    engine::Log::Info("GameScene: the shell panel GamePanel is not available");
}

void GameScene::Start() {
    engine::Log::Info(std::string("GameScene: the shell panel MsgPanel is not available (") + MessageEn +
                      ")");
}
