#pragma once
// Tweens of UI values on top of the tween module: they start from the value
// as it is at their first update, ease and loop like any tween (Tweens.h) and
// stop silently once their component is gone.
//
//   UITweens::Fade(group, 0.0f, 0.5f).SetUpdate(UpdateType::Unscaled);
//   UITweens::Counter(text, 19, 19, 1.0f);   // shows "19"
#include <glm/glm.hpp>

#include "engine/tween/Tweens.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Text;

class UITweens {
public:
    // The group's alpha.
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    // The alpha of an image's or a text's colour; red, green and blue stay.
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Color(Graphic& graphic, const glm::vec4& color, float duration);
    // Whole numbers from one to the other, written without thousands separators.
    static Tween Counter(Text& text, int from, int to, float duration);
    static Tween FillAmount(Image& image, float amount, float duration);
    // Through SetValue: raises the slider's change event as the value moves.
    static Tween Value(Slider& slider, float value, float duration);
    static Tween AnchorPos(RectTransform& rt, glm::vec2 position, float duration);
};

}  // namespace engine::ui
