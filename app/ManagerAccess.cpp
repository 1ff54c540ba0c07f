/*
 * Gives managers and views typed access to the managers in the process-wide facade. Each lookup
 * pairs a class with its ManagerName key, and both must match what StartUpCommand registered.
 * Since ReleaseGameScene clears the registry, a pointer obtained here should be used at once and
 * not kept across a scene change.
 */
#include "app/ManagerAccess.h"

#include "app/ConstTables.h"
#include "app/MainFacade.h"
#include "audio/AudioManager.h"
#include "characters/PlayerManager.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/InputManager.h"
#include "player_data/PlayerDataManager.h"
#include "views/UIManager.h"

// Each accessor is defined here once its manager class exists.
MainFacade& ManagerAccess::facade() const {
    // The first call in the process also creates the facade and registers its start-up command.
    return MainFacade::Instance();
}
PlayerManager* ManagerAccess::playerManager() const {
    return MainFacade::Instance().GetManager<PlayerManager>(ManagerName::PlayerManager);
}
GameManager* ManagerAccess::gameManager() const {
    // Users such as AudioManager::PlayRandomSFX test this result for null before reading the game
    // state.
    return MainFacade::Instance().GetManager<GameManager>(ManagerName::GameManager);
}
UIManager* ManagerAccess::uiManager() const {
    return MainFacade::Instance().GetManager<UIManager>(ManagerName::UIManager);
}
PlayerDataManager* ManagerAccess::playerDataManager() const {
    return MainFacade::Instance().GetManager<PlayerDataManager>(ManagerName::PlayerDataManager);
}
AudioManager* ManagerAccess::audioManager() const {
    return MainFacade::Instance().GetManager<AudioManager>(ManagerName::AudioManager);
}
InputManager* ManagerAccess::inputManager() const {
    return MainFacade::Instance().GetManager<InputManager>(ManagerName::InputManager);
}
CameraManager* ManagerAccess::cameraManager() const {
    return MainFacade::Instance().GetManager<CameraManager>(ManagerName::CameraManager);
}
