#pragma once
// A panel whose bar fills before the next scene: the start screen and the
// loading screen share these fields.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"
#include "shell/ProgressBar.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class ProgressPanel : public BasePanel {
public:
    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Image> bgImg;
    engine::Handle<engine::ui::Image> fillImg;
    engine::Handle<engine::ui::Text> loadText;
    float loadSpeed = 1.0f;

protected:
    ProgressBar Bar() { return ProgressBar{slider, bgImg, fillImg, loadText}; }
};
