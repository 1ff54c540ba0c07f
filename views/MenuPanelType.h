#pragma once
// The four tabs of the main menu, in the order of its bottom bar.
#include <cstdint>

enum class MenuPanelType : int32_t {
    MainMenuPanel = 0,
    UpgradesPanel = 1,
    MapPanel = 2,
    AudioSettingPanel = 3,
};
