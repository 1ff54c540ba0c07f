#pragma once
// The filling bar of the start and loading screens: a short real-time wait,
// the caption and the fill fade in, the bar runs to 0.6 and then to 1.0
// (loadSpeed seconds each, game time), then `done` runs. With loadSpeed 1
// that is 3.2 s.
#include <functional>

#include "engine/core/Handle.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

struct ProgressBar {
    engine::Handle<engine::ui::Slider>& slider;
    engine::Handle<engine::ui::Image>& bgImg;
    engine::Handle<engine::ui::Image>& fillImg;
    engine::Handle<engine::ui::Text>& loadText;

    // Value 0 and hidden, black background, white fill and caption at opacity 0.
    void Reset() const;
    // `link` stops the sequence when it is destroyed.
    void Run(bool whiteBackground, float loadSpeed, std::function<void()> done,
             const engine::Object* link) const;
};
