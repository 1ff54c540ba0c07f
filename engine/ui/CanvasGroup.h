#pragma once
// CanvasGroup (the visibility group): one opacity for a whole subtree, and
// whether the subtree takes pointer input. alpha multiplies into every
// descendant's drawn colour; blocksRaycasts false lets pointers through to
// what lies below; interactable false makes the controls below ignore input
// (they still block it). Groups nest by multiplying (alpha) and AND-ing
// (the flags) up to a group with ignoreParentGroups.
#include "engine/core/Component.h"
#include "engine/core/Inspectable.h"

namespace engine::ui {

class CanvasGroup final : public Component, public Inspectable {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Inspect(nlohmann::json& entry) const override;
};

// What the groups on a node and its parents add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
// Walks up from the node (inclusive); disabled groups and inactive nodes count as absent.
GroupState GroupStateOf(const Node& node);

}  // namespace engine::ui
