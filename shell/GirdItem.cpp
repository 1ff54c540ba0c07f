/*
 * Keeps the open or closed state of one box and shows or hides its cover to match.
 */
#include "shell/GirdItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"

SW_REGISTER_COMPONENT(GirdItem, engine::Field("id", &GirdItem::id), engine::Field("state", &GirdItem::state),
                      engine::Field("box", &GirdItem::box));

void GirdItem::UpdateState(int value) {
    // Stored before the cover is looked up, so a box without one still keeps its state.
    state = value;
    engine::Node* cover = box.Get();
    if (!cover) return;
    if (state == 1) engine::SetNodeActive(*cover, false);
    if (state == 0) engine::SetNodeActive(*cover, true);
}

void GirdItem::InitItem() {
    UpdateState(state);
}
