#include "shell/ShopLinks.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "shell/MsgPanel.h"
#include "shell/UIManagerQ.h"

// The reward panels and the home hub are built beside the shops; until they
// are in the tree the hand-overs say so in the log.
#if __has_include("shell/GetCoinsPanel.h")
#include "shell/GetCoinsPanel.h"
#define SW_HAS_GET_COINS 1
#endif
#if __has_include("shell/MainPanel.h")
#include "shell/MainPanel.h"
#define SW_HAS_MAIN_PANEL 1
#endif
#if __has_include("shell/UnlockPanel.h")
#include "shell/UnlockPanel.h"
#define SW_HAS_UNLOCK_PANEL 1
#endif

namespace shoplinks {

namespace {
[[maybe_unused]] void Missing(const std::string& panelClass) {
    engine::Log::Info("Shops: the shell panel " + panelClass + " is not available");
}
}  // namespace

void ShowGetCoins() {
#ifdef SW_HAS_GET_COINS
    UIManagerQ::Instance().ShowPanel<GetCoinsPanel>();
#else
    Missing("GetCoinsPanel");
#endif
}

void RefreshHomeCoins() {
#ifdef SW_HAS_MAIN_PANEL
    if (auto* home = dynamic_cast<MainPanel*>(UIManagerQ::Instance().Live("MainPanel"))) home->ChangeCoins();
#endif
}

void ShowMessage(const std::string& text) {
    MsgPanel* msg = UIManagerQ::Instance().ShowPanel<MsgPanel>();
    if (!msg) return;
    if (engine::ui::Text* t = msg->message.Get()) t->SetText(text);
}

void HideUnlockPanel() {
#ifdef SW_HAS_UNLOCK_PANEL
    UIManagerQ::Instance().HidePanel<UnlockPanel>();
#endif
}

}  // namespace shoplinks
