#include "app/Commands.h"

#include "app/ConstTables.h"
#include "app/MainFacade.h"

MainFacade& ControllerCommand::facade() { return MainFacade::Instance(); }

void ControllerCommand::Execute(Framework::IMessage& message) { (void)message; }

void StartUpCommand::Execute(Framework::IMessage& message) {
    ControllerCommand::Execute(message);
    (void)message.Name();
    (void)message.Body();
    // The managers join here in this order as they are built:
    // 1 UIManager (plain object), 2 InputManager, 3 PlayerManager,
    // 4 PlayerDataManager, 5 CameraManager, 6 AudioManager, 7 GameManager.
}

void GameCommand::Execute(Framework::IMessage& message) {
    ControllerCommand::Execute(message);
    (void)message.Name();
    (void)message.Body();
}
