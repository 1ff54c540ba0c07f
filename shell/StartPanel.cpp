/*
 * Fills a progress bar on Init and, once it completes, loads "Main" and hides the panel, with ad
 * calls marking the start and end of loading.
 */
#include "shell/StartPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/ShellRoutes.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(StartPanel, ProgressPanel);

// Activates the node directly and does not call BasePanel::ShowPanel, so nothing the base does on
// showing happens here.
void StartPanel::ShowPanel() {
    engine::SetNodeActive(GetNode(), true);
    AdShow::AdHome();
}

void StartPanel::Init() {
    AdShow::AdLoad();
    Bar().Reset();
    Bar().Run(
        false, loadSpeed, [this] { GoMain(); }, this);
}

void StartPanel::GoMain() {
    shellroutes::LoadScene("Main");
    // "Main" opens paused at its menu: the drop-out must still end.
    UIManagerQ::Instance().HidePanel<StartPanel>(UIManagerQ::HideClock::Real);
    AdShow::AdLoadEnd();
}

void StartPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
}
