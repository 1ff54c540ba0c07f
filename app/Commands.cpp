/*
 * Registers the game scene's managers when the start-up command is executed. MainFacade::StartUp
 * sends the command, StartUpCommand adds the managers to the facade one after another, and the
 * GameManager that comes back provides the node for DesktopPlay. The base class's Execute does
 * nothing, so the calls up to it have no effect.
 */
#include "app/Commands.h"

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "characters/PlayerManager.h"
#include "engine/core/Node.h"
#include "game/CameraManager.h"
#include "game/DesktopPlay.h"
#include "game/GameManager.h"
#include "game/InputManager.h"
#include "player_data/PlayerDataManager.h"
#include "views/UIManager.h"

MainFacade& ControllerCommand::facade() {
    return MainFacade::Instance();
}

GameManager* ControllerCommand::gameManager() {
    // Goes straight to the facade, so a missing manager is not reported here as it is by
    // ManagerAccess::gameManager.
    return MainFacade::Instance().GetManager<GameManager>(ManagerName::GameManager);
}

void ControllerCommand::Execute(Framework::IMessage& message) {
    (void)message;
}

void StartUpCommand::Execute(Framework::IMessage& message) {
    ControllerCommand::Execute(message);
    (void)message.Name();
    (void)message.Body();
    // The order is fixed: a manager's creation handler reaches only those before it.
    MainFacade& f = facade();
    f.AddManager(ManagerName::UIManager, std::make_shared<UIManager>());
    f.AddManager<InputManager>(ManagerName::InputManager);
    f.AddManager<PlayerManager>(ManagerName::PlayerManager);
    f.AddManager<PlayerDataManager>(ManagerName::PlayerDataManager);
    f.AddManager<CameraManager>(ManagerName::CameraManager);
    f.AddManager<AudioManager>(ManagerName::AudioManager);
    // Last, so its creation handler can reach the six managers above. The pointer may be null and
    // is tested before its node is used.
    GameManager* game = f.AddManager<GameManager>(ManagerName::GameManager);
    // Desktop keys and stick, on the managers' node unless the scene placed them already.
    if (game && !game->GetNode().GetComponent<DesktopPlay>()) game->GetNode().AddComponent<DesktopPlay>();
}

void GameCommand::Execute(Framework::IMessage& message) {
    ControllerCommand::Execute(message);
    (void)message.Name();
    (void)message.Body();
}
