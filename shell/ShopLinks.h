#pragma once
// The panels the shops hand over to besides the wallet displays
// (RewardDisplays): the purchase message and the unlock offer.
#include <string>

namespace shoplinks {

void ShowMessage(const std::string& text);
void HideUnlockPanel();

}  // namespace shoplinks
