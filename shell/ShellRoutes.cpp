/*
 * Wraps scene loading, the time scale and panel clean-up in free functions, so that callers need
 * not reach the engine or the panel manager themselves.
 */
#include "shell/ShellRoutes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "shell/UIManagerQ.h"

namespace shellroutes {

void LoadScene(const std::string& sceneName) {
    engine::Engine::Current().scenes.LoadScene(sceneName);
}

void SetTimeScale(float value) {
    engine::Engine::Current().time.SetTimeScale(value);
}

void HidePreviousScenePanels() {
    UIManagerQ& ui = UIManagerQ::Instance();
    for (const char* name : {"WinPanel", "LostPanel", "PausePanel", "LevelPanel", "MainPanel", "GamePanel"})
        ui.HidePanel(name);
}

void FinishPendingHide(const std::string& panelClass) {
    BasePanel* panel = UIManagerQ::Instance().Live(panelClass);
    // A set hideCellBack marks a hide in progress. Passing true completes the tweens instead of
    // dropping them, so the hide still reaches its end.
    if (panel && panel->hideCellBack) engine::Tweens::Kill(*panel, true);
}

}  // namespace shellroutes
