/*
 * Lets shop code show a message or hide the unlock offer without including those panels.
 */
#include "shell/ShopLinks.h"

#include "engine/ui/Text.h"
#include "shell/MsgPanel.h"
#include "shell/UIManagerQ.h"
#include "shell/UnlockPanel.h"

namespace shoplinks {

void ShowMessage(const std::string& text) {
    MsgPanel* msg = UIManagerQ::Instance().ShowPanel<MsgPanel>();
    if (!msg) return;
    if (engine::ui::Text* t = msg->message.Get()) t->SetText(text);
}

void HideUnlockPanel() {
    UIManagerQ::Instance().HidePanel<UnlockPanel>();
}

}  // namespace shoplinks
