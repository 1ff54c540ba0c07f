#pragma once
// The moves between shell screens that several panels and scenes share.
#include <string>

namespace shellroutes {

// Loads the scene at the end of this frame.
void LoadScene(const std::string& sceneName);
void SetTimeScale(float value);
// Every live panel of the scene left behind drops out on real time (the
// canvas survives scene loads): the loading scenes and the start scene call it.
void HidePreviousScenePanels();
// A panel of that class still dropping out (its fade waits on game time) is
// finished and destroyed now, so that showing the class again makes a fresh
// panel instead of one the pending hide would take away.
void FinishPendingHide(const std::string& panelClass);

}  // namespace shellroutes
