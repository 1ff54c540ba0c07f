/*
 * Shows the side-bar offer and, when it was opened over a paused battle, sets the game running
 * again on closing, whichever button closes it.
 */
#include "shell/SidebarPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(SidebarPanel, BasePanel, engine::Field("okBtm", &SidebarPanel::okBtm),
                                engine::Field("closeBtn", &SidebarPanel::closeBtn));

void SidebarPanel::Init() {
    OnClick(
        okBtm,
        [this] {
            AdShow::AdSideBar();
            PlayClick();
            Close();
        },
        Click::None);
    OnClick(
        closeBtn, [this] { Close(); }, Click::Before);
}

void SidebarPanel::ShowPanel() {
    const bool paused = engine::Engine::Current().time.TimeScale() == 0.0f;
    // The flag is kept when the panel is shown again before Close, and an unset isBattle counts as
    // no battle. A pause outside a battle is left as it is.
    resumeOnClose = resumeOnClose || (paused && isBattle && isBattle());
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void SidebarPanel::Close() {
    // First, so that the drop-out (on game time) can end.
    if (resumeOnClose) engine::Engine::Current().time.SetTimeScale(1.0f);
    resumeOnClose = false;
    UIManagerQ::Instance().HidePanel<SidebarPanel>();
}
