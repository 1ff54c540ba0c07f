#pragma once
// The predator wears one coat, from the coat shop or from the rare coats won by
// video. Each shop keeps its own item states (2: in use) and in-use key; what
// the predator wears is "CurrentTovelSkinNum" (CoatSkin), where a rare coat
// counts from CoatSkin::RareCoatBase. Putting on a coat in one shop takes off
// the other shop's coat.
namespace worncoat {

constexpr const char* CoatStateKey = "TovelItemSkin";
constexpr const char* RareStateKey = "HollimItemSkin";
constexpr const char* RareCurrentKey = "CurrentHollimSkinNum";

// The rare coat the predator wears, or -1 while it wears a coat of the coat shop.
int WornRareCoat();
// After the coat shop put a coat on: the rare coat in use goes back to owned. Saves.
void TakeOffRareCoat();
// After the rare-coat shop put rare coat `rareId` on: the coat shop's coat in use
// goes back to owned and the predator wears the rare coat. Saves.
void PutOnRareCoat(int rareId);

}  // namespace worncoat
