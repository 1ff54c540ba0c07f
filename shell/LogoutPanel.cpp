/*
 * Asks before logging out: the no button hides the panel through UIManagerQ, while yes only passes
 * the logout to AdShow and does not hide the panel itself. AdShow is also told of each show and
 * hide.
 */
#include "shell/LogoutPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(LogoutPanel, BasePanel, engine::Field("noBtn", &LogoutPanel::noBtn),
                                engine::Field("yesBtn", &LogoutPanel::yesBtn));

void LogoutPanel::Init() {
    OnClick(noBtn, [] {
        UIManagerQ::Instance().HidePanel<LogoutPanel>();
        PlayClick();
    });
    OnClick(yesBtn, [this] {
        LogoutGame();
        PlayClick();
    });
}

void LogoutPanel::LogoutGame() {
    AdShow::AdLogout();
}

void LogoutPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void LogoutPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
