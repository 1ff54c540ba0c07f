/*
 * Asks the channel how leaving should go, then either shows the confirmation or quits. ShowPanel
 * keeps the panel hidden until one of its two callbacks runs; the yes button and the second
 * callback both end in ExitGame.
 */
#include "shell/ExitPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/OfferPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(ExitPanel, BasePanel, engine::Field("noBtn", &ExitPanel::noBtn),
                                engine::Field("yesBtn", &ExitPanel::yesBtn));

void ExitPanel::Init() {
    offer::Wire(*this, noBtn, yesBtn, [this] { ExitGame(); });
}

void ExitPanel::ShowPanel() {
    // Not drawn and not touchable until the channel has decided.
    if (panelCanvasGroup) {
        panelCanvasGroup->alpha = 0.0f;
        panelCanvasGroup->blocksRaycasts = false;
    }
    engine::Handle<ExitPanel> self(this);
    AdShow::AdQuitFrom(
        [self] {
            ExitPanel* p = self.Get();
            if (!p) return;
            AdShow::AdCom();
            if (p->panelCanvasGroup) p->panelCanvasGroup->blocksRaycasts = true;
            // The qualified call bypasses virtual dispatch; a plain ShowPanel would land in this
            // override and ask the channel again.
            p->BasePanel::ShowPanel();
        },
        [self] {
            if (ExitPanel* p = self.Get()) p->ExitGame();
        });
}

void ExitPanel::ExitGame() {
    UIManagerQ::Instance().HidePanel<ExitPanel>();
    AdShow::AdQuit();
}
