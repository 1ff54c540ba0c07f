/*
 * Builds each tween from a getter, a setter and an end value bound to one component. Apart from
 * Counter, the lambdas capture a raw pointer and pass the same component to Tweens::To as the
 * tween's target, so they depend on the tween stopping when that component goes.
 */
#include "engine/ui/UITweens.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// The value is stored as given; UITree clamps it to 0..1 when it walks the group, so 1.2 draws
// like 1.
Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To<float>(
        g, [g] { return g->alpha; }, [g](const float& v) { g->alpha = v; }, alpha, duration);
}

Tween UITweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To<float>(
        g, [g] { return g->color.w; }, [g](const float& v) { g->color.w = v; }, alpha, duration);
}

// Writes all four channels, so running it together with Fade on the same graphic makes both write
// the alpha.
Tween UITweens::Color(Graphic& graphic, const glm::vec4& color, float duration) {
    Graphic* g = &graphic;
    return Tweens::To<glm::vec4>(
        g, [g] { return g->color; }, [g](const glm::vec4& v) { g->color = v; }, color, duration);
}

Tween UITweens::Counter(Text& text, int from, int to, float duration) {
    // Tweens::Counter is given no target, so the handle guards each write and SetLink ties the
    // tween to the text.
    Handle<Text> target(&text);
    return Tweens::Counter(from, to, duration,
                           [target](int v) {
                               if (Text* t = target.Get()) t->SetText(std::to_string(v));
                           })
        .SetLink(&text);
}

Tween UITweens::FillAmount(Image& image, float amount, float duration) {
    Image* i = &image;
    return Tweens::To<float>(
        i, [i] { return i->fillAmount; }, [i](const float& v) { i->SetFillAmount(v); }, amount, duration);
}

Tween UITweens::Value(Slider& slider, float value, float duration) {
    Slider* s = &slider;
    return Tweens::To<float>(
        s, [s] { return s->Value(); }, [s](const float& v) { s->SetValue(v); }, value, duration);
}

Tween UITweens::AnchorPos(RectTransform& rt, glm::vec2 position, float duration) {
    RectTransform* r = &rt;
    return Tweens::To<glm::vec2>(
        r, [r] { return r->AnchoredPosition(); }, [r](const glm::vec2& v) { r->SetAnchoredPosition(v); },
        position, duration);
}

}  // namespace engine::ui
