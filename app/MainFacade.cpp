#include "app/MainFacade.h"

#include "app/Commands.h"
#include "app/base/ConstTables.h"
#include "app/base/GameFacade.h"
#include "app/base/ManagerAccess.h"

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

Framework::Facade& GameFacade() {
    return MainFacade::Instance();
}

void MainFacade::StartUp() {
    // A new game scene: what was missing in the last one is reported afresh.
    ManagerAccess::ForgetReported();
    ManagerAccess::BeginRegistration();
    SendMessageCommand(NotiConstCommand::StartUp);
    ManagerAccess::EndRegistration();
    RemoveMultiCommand({NotiConstCommand::StartUp});
}

void MainFacade::ReleaseGameScene() {
    ClearManagers();
    // The next scene reports its own missing managers.
    ManagerAccess::ForgetReported();
    if (!HasCommand(NotiConstCommand::StartUp)) {
        RegisterCommand(NotiConstCommand::StartUp,
                        Framework::CommandClass::Of<StartUpCommand>("StartUpCommand"));
    }
}
