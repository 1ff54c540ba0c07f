/*
 * Folds the canvas groups from a node up through its ancestors into one state, multiplying alphas
 * and letting a single false switch a flag off.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace engine::ui {

SW_REGISTER_COMPONENT(CanvasGroup, Field("alpha", &CanvasGroup::alpha),
                      Field("interactable", &CanvasGroup::interactable),
                      Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
                      Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups));

void CanvasGroup::Inspect(nlohmann::json& entry) const {
    entry["alpha"] = alpha;
    entry["interactable"] = interactable;
    entry["blocksRaycasts"] = blocksRaycasts;
}

GroupState GroupStateOf(const Node& node) {
    GroupState state;
    for (const Node* n = &node; n; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            // A skipped group has no effect at all, so its ignoreParentGroups does not end the
            // walk either.
            if (!group || !group->Enabled() || group->IsDestroying()) continue;
            // Clamped before multiplying: 0.5 inside 0.5 gives 0.25, and 1.5 counts as 1 and
            // cannot brighten a faded parent.
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Comes after this group's own values are counted; only what follows is left out.
            if (group->ignoreParentGroups) return state;
        }
    }
    return state;
}

}  // namespace engine::ui
