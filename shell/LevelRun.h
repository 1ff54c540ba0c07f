#pragma once
// The ways out of a level shared by the result and pause panels: a restart or
// the next level costs one brawn (none left: the brawn panel instead, nothing
// spent), the way home is free. Each sets the time scale to 1 first.
#include <functional>

#include "shell/BasePanel.h"

class LevelRun {
public:
    // The button runs the operation, then plays the click.
    static void Bind(BasePanel& panel, engine::Handle<engine::ui::Button>& button,
                     std::function<void()> operation);
    // False when out of brawns (nothing spent, no scene load).
    static bool Restart();
    static bool Next();
    static void GoHome();
    // The brawn panel; until it exists, a log line.
    static void ShowBrawnPanel();
    static void SetTimeScale(float value);
};
