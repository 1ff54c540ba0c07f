/*
 * Hides the whole list of accessories at start, then shows the stored one, so what the template
 * left active does not matter.
 */
#include "shell/WearEquip.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/prefs/Prefs.h"

SW_REGISTER_COMPONENT(WearEquip, engine::Field("wears", &WearEquip::wears));

void WearEquip::Start() {
    for (auto& wear : wears)
        if (engine::Node* n = wear.Get()) engine::SetNodeActive(*n, false);
    const int current = engine::Prefs().GetInt(CurrentWearKey, -1);
    // Both limits count: a stored 4 shows nothing even when the list is longer.
    if (current < 0 || current >= WearableCount || current >= static_cast<int>(wears.size())) return;
    if (engine::Node* n = wears[static_cast<size_t>(current)].Get()) engine::SetNodeActive(*n, true);
}
