/*
 * Holds the string keys that the code registering a manager or command shares with the code
 * looking it up, so both sides must use the same constant.
 */
#pragma once
// The game's constant tables of names, used exactly as written.

struct ManagerName {
    static constexpr const char* UIManager = "UIManager";
    static constexpr const char* InputManager = "InputManager";
    static constexpr const char* GameManager = "GameManager";
    static constexpr const char* PlayerManager = "PlayerManager";
    static constexpr const char* CameraManager = "CameraManager";
    static constexpr const char* MammothLPManager = "MammothLPManager";
    static constexpr const char* PlayerDataManager = "PlayerDataManager";
    static constexpr const char* TimerManager = "TimerManager";
    static constexpr const char* AudioManager = "AudioManager";
};

struct NotiConstCommand {
    // Registered when the facade is created and again on scene release, because StartUp removes it
    // after sending.
    static constexpr const char* StartUp = "StartUp";
};

struct UINameConst {
    static constexpr const char* GamePanelView = "GamePanelView";
};
