#pragma once
// The eight accessors shared by every manager and view: each looks its
// manager up by name on every use; nothing is cached. A manager that is not
// there is logged once per scene, so a misbuilt scene does not play with
// silent holes.
#include <string_view>

namespace Framework {
class Facade;
}
class InputManager;
class UIManager;
class PlayerManager;
class CameraManager;
class PlayerDataManager;
class GameManager;
class AudioManager;

class ManagerAccess {
public:
    Framework::Facade& facade() const;
    InputManager* inputManager() const;
    UIManager* uiManager() const;
    PlayerManager* playerManager() const;
    CameraManager* cameraManager() const;
    PlayerDataManager* playerDataManager() const;
    GameManager* gameManager() const;
    AudioManager* audioManager() const;

    // While the scene's managers are being registered, a creation handler that
    // reaches one not yet registered gets nothing by design: no warning then.
    static void BeginRegistration();
    static void EndRegistration();
    // A new scene: a manager missing there is reported again.
    static void ForgetReported();
    // Reports a missing manager (once per scene) unless registration is under way.
    static void ReportMissing(std::string_view name);
};
