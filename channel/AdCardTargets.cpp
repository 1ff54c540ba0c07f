/*
 * Picks the native ad card of the wanted kind by each candidate's run-time type; nullptr when none
 * matches.
 */
#include "channel/AdCardTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/NodeAccess.h"
#include "engine/core/World.h"

NativeAdCard* FindNativeAdCard(bool icon) {
    for (NativeAdCard* card : engine::Engine::Current().world.FindComponents<NativeAdCard>()) {
        bool isIcon = dynamic_cast<NativeIconAdCard*>(card) != nullptr;
        if (isIcon == icon) return card;
    }
    return nullptr;
}
