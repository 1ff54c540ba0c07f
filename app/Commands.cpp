#include "app/Commands.h"

#include "app/ConstTables.h"
#include "app/MainFacade.h"
#include "audio/AudioManager.h"
#include "game/GameManager.h"
#include "player_data/PlayerDataManager.h"
#include "views/UIManager.h"

MainFacade& ControllerCommand::facade() {
    return MainFacade::Instance();
}

GameManager* ControllerCommand::gameManager() {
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
    // Still to join, in their places: 2 InputManager, 3 PlayerManager, 5 CameraManager, 7 GameManager.
    MainFacade& f = facade();
    f.AddManager(ManagerName::UIManager, std::make_shared<UIManager>());
    f.AddManager<PlayerDataManager>(ManagerName::PlayerDataManager);
    f.AddManager<AudioManager>(ManagerName::AudioManager);
}

void GameCommand::Execute(Framework::IMessage& message) {
    ControllerCommand::Execute(message);
    (void)message.Name();
    (void)message.Body();
}
