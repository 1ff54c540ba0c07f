/*
 * Creates the process's facade on first use and keeps the start-up command available once per
 * visit to the game scene. StartUp sends and removes it; ReleaseGameScene clears the managers and
 * registers it again.
 */
#include "app/MainFacade.h"

#include "app/Commands.h"
#include "app/ConstTables.h"

std::unique_ptr<MainFacade> MainFacade::_instance;

MainFacade& MainFacade::Instance() {
    if (!_instance) {
        _instance.reset(new MainFacade());  // NOLINT(cppcoreguidelines-owning-memory): private constructor
        // Two-phase: a constructor cannot reach the override.
        _instance->InitFramework();
    }
    return *_instance;
}

void MainFacade::InitFramework() {
    Facade::InitFramework();
    RegisterCommand(NotiConstCommand::StartUp, Framework::CommandClass::Of<StartUpCommand>("StartUpCommand"));
}

void MainFacade::StartUp() {
    SendMessageCommand(NotiConstCommand::StartUp);
    RemoveMultiCommand({NotiConstCommand::StartUp});
}

void MainFacade::ReleaseGameScene() {
    ClearManagers();
    // A scene closed before StartUp ran still has its command, so it is not registered twice.
    if (!HasCommand(NotiConstCommand::StartUp)) {
        RegisterCommand(NotiConstCommand::StartUp,
                        Framework::CommandClass::Of<StartUpCommand>("StartUpCommand"));
    }
}
