#pragma once
// Placement triggers sent by result and loading nodes as they appear and go,
// and the public handlers that template buttons use for the others.
#include "engine/core/Component.h"

// On "LevelUnlockedPanel": the screen report and the win placement each time it is shown.
class AdShowBtn : public engine::Component {
public:
    void OnEnable() override;

    void show_01();
    void show_05();
    void show_06();
    void show_08();
    void show_09();
    void showPause();
};

// "WinBox" and "LostBox" report when shown; "Loading" and "LoadingLabel" end the
// loading placement when they go.
class AdShowOnE : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
