#pragma once
// Moves the edges of a UI rectangle by the safe-area margin the channel
// reports: the top edge up in portrait, the left and right edges in by it in
// landscape.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

class AdaptScreen : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> formTransForm;
    bool IsPortrait = false;
    // The margin last applied.
    int32_t hight = 0;
    int32_t width = 0;

    void Start() override;
    void Apply(int32_t safeSize);
};
