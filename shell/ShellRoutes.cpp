#include "shell/ShellRoutes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/UIManagerQ.h"

namespace shellroutes {

void LoadScene(const std::string& sceneName) {
    engine::Engine::Current().scenes.LoadScene(sceneName);
}

void SetTimeScale(float value) {
    engine::Engine::Current().time.SetTimeScale(value);
}

void HidePreviousScenePanels() {
    // Real time: the scene that follows may be paused, and nothing of the old one may stay on screen.
    UIManagerQ::Instance().HideAll(UIManagerQ::HideClock::Real);
}

void FinishPendingHide(const std::string& panelClass) {
    if (BasePanel* panel = UIManagerQ::Instance().Live(panelClass)) panel->FinishHide();
}

}  // namespace shellroutes
