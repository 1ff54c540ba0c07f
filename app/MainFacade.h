#pragma once
// The game's facade: one per process. Creating it binds the controller and
// registers the start-up command.
#include <memory>

#include "framework/Facade.h"

class MainFacade : public Framework::Facade {
public:
    static MainFacade& Instance();

    void InitFramework() override;
    // Sends "StartUp" (registering the game scene's managers) and removes the command.
    void StartUp();
    // The game scene is closing: its managers leave the registry and the next
    // start-up registers fresh ones, so the game scene can be entered again.
    void ReleaseGameScene();

private:
    MainFacade() = default;
    static std::unique_ptr<MainFacade> _instance;
};
