#pragma once
// The engine demo's panel: its button counts clicks and moves the slider,
// the radial fill and the bilingual caption along.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

class EngineDemoPanel : public Component {
public:
    Handle<ui::Button> button;
    Handle<ui::Text> caption;
    Handle<ui::Slider> slider;
    Handle<ui::Image> radial;
    int clicks = 0;

    void Start() override;

private:
    void Show();
};

}  // namespace engine
