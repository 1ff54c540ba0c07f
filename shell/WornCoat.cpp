/*
 * Keeps the saved states of two coat shops in step with the single coat worn. Each switch writes
 * the saved states first and then refreshes the other shop if it is live, since the refresh reads
 * those states.
 */
#include "shell/WornCoat.h"

#include <string>

#include "characters/CoatSkin.h"
#include "engine/prefs/Prefs.h"
#include "shell/SkinShopPanel.h"
#include "shell/UIManagerQ.h"
#include "shell/UnlockSkinShopPanel.h"

namespace worncoat {

int WornRareCoat() {
    const int worn = engine::Prefs().GetInt(CoatSkin::CurrentSkinKey, 0);
    // A stored RareCoatBase + 2 gives rare coat 2.
    return worn >= CoatSkin::RareCoatBase ? worn - CoatSkin::RareCoatBase : -1;
}

void TakeOffRareCoat() {
    auto& prefs = engine::Prefs();
    if (prefs.HasKey(RareCurrentKey)) {
        const int rare = prefs.GetInt(RareCurrentKey, 0);
        // Only a coat in use is lowered to owned, so a locked one is not given away.
        if (shopitems::Stored(RareStateKey, rare) == 2) shopitems::Write(RareStateKey, rare, 1);
    }
    prefs.Save();
    if (auto* shop = dynamic_cast<UnlockSkinShopPanel*>(UIManagerQ::Instance().Live("UnlockSkinShopPanel")))
        shop->RefItem();
}

void PutOnRareCoat(int rareId) {
    auto& prefs = engine::Prefs();
    const int worn = prefs.GetInt(CoatSkin::CurrentSkinKey, 0);
    // A worn value from RareCoatBase up is a rare coat and has no entry among the coat shop's
    // states.
    if (worn < CoatSkin::RareCoatBase && shopitems::Stored(CoatStateKey, worn) == 2)
        shopitems::Write(CoatStateKey, worn, 1);
    // The first coat stays owned; marked so, the coat shop's first opening does
    // not put it back on.
    if (shopitems::Stored(CoatStateKey, 0) == 0) shopitems::Write(CoatStateKey, 0, 1);
    prefs.SetInt(CoatSkin::CurrentSkinKey, CoatSkin::RareCoatId(rareId));
    prefs.Save();
    if (auto* shop = dynamic_cast<SkinShopPanel*>(UIManagerQ::Instance().Live("SkinShopPanel")))
        shop->RefItem();
}

}  // namespace worncoat
