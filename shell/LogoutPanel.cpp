/*
 * Asks the player to confirm a logout. The shared offer helpers wire, show and hide the panel; its
 * own part is LogoutGame, which passes the request on to AdShow.
 */
#include "shell/LogoutPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/OfferPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(LogoutPanel, BasePanel, engine::Field("noBtn", &LogoutPanel::noBtn),
                                engine::Field("yesBtn", &LogoutPanel::yesBtn));

void LogoutPanel::Init() {
    offer::Wire(*this, noBtn, yesBtn, [this] { LogoutGame(); });
}

void LogoutPanel::LogoutGame() {
    AdShow::AdLogout();
}

void LogoutPanel::ShowPanel() {
    offer::Show(*this);
}

void LogoutPanel::HidePanel(Callback cellBack) {
    offer::Hide(*this, std::move(cellBack));
}
