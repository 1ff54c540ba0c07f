#pragma once
// The game's commands.
#include "framework/Interfaces.h"

class MainFacade;
class GameManager;

class ControllerCommand : public Framework::ICommand {
public:
    MainFacade& facade();
    GameManager* gameManager();
    void Execute(Framework::IMessage& message) override;
};

// Registers the game scene's managers, in their fixed order.
class StartUpCommand : public ControllerCommand {
public:
    void Execute(Framework::IMessage& message) override;
};

class GameCommand : public ControllerCommand {
public:
    void Execute(Framework::IMessage& message) override;
};
