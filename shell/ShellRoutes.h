#pragma once
// The moves between shell screens that several panels and scenes share.
#include <string>

namespace shellroutes {

// Loads the scene at the end of this frame.
void LoadScene(const std::string& sceneName);
void SetTimeScale(float value);
// The panels a loading scene takes off the canvas (it survives scene loads):
// the result panels, the level select, the home hub and the game overlay.
void HidePreviousScenePanels();
// A panel of that class still dropping out (its fade waits on game time) is
// finished and destroyed now, so that showing the class again makes a fresh
// panel instead of one the pending hide would take away.
void FinishPendingHide(const std::string& panelClass);

}  // namespace shellroutes
