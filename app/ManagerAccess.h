#pragma once
// The eight accessors shared by every manager and view: each looks its
// manager up by name on every use; nothing is cached.
class MainFacade;
class InputManager;
class UIManager;
class PlayerManager;
class CameraManager;
class PlayerDataManager;
class GameManager;
class AudioManager;

class ManagerAccess {
public:
    MainFacade& facade() const;
    InputManager* inputManager() const;
    UIManager* uiManager() const;
    PlayerManager* playerManager() const;
    CameraManager* cameraManager() const;
    PlayerDataManager* playerDataManager() const;
    GameManager* gameManager() const;
    AudioManager* audioManager() const;
};
