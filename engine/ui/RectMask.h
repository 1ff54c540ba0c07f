#pragma once
// Masks clip the node's descendants to its rect on screen (the bounds of
// the rect's corners), for drawing and for hit-testing alike; nested masks
// clip to their overlap. Mask also decides whether the node's own graphic is
// shown (showMaskGraphic); RectMask never hides it.
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {
public:
    // False: the node's own graphic is not drawn (it still clips).
    virtual bool ShowsGraphic() const { return true; }
};

class Mask final : public RectMask {
public:
    bool showMaskGraphic = true;
    bool ShowsGraphic() const override { return showMaskGraphic; }
};

}  // namespace engine::ui
