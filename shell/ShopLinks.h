#pragma once
// The panels the shops hand over to: the get-coins offer, the home hub's
// coin label, the purchase message and the unlock offer. Kept in one place so
// the shops do not each know those panels.
#include <string>

namespace shoplinks {

void ShowGetCoins();
// The home hub's coin label, when the hub is live.
void RefreshHomeCoins();
void ShowMessage(const std::string& text);
void HideUnlockPanel();

}  // namespace shoplinks
