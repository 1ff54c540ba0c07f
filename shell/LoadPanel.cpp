/*
 * Shows the loading bar and, once it has run, calls the caller's action, hides the panel and
 * reports the end of loading, in that order.
 */
#include "shell/LoadPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(LoadPanel, ProgressPanel);

void LoadPanel::ShowPanel() {
    engine::SetNodeActive(GetNode(), true);
    // Clears what an earlier run left in the bar, as the panel can be shown again.
    Bar().Reset();
}

void LoadPanel::Init() {}

void LoadPanel::GoMain(Callback action) {
    AdShow::AdLoad();
    Bar().Run(
        true, loadSpeed,
        [action = std::move(action)] {
            if (action) action();
            // The next scene may open paused: the drop-out must still end.
            UIManagerQ::Instance().HidePanel<LoadPanel>(UIManagerQ::HideClock::Real);
            AdShow::AdLoadEnd();
        },
        this);
}

void LoadPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
}
