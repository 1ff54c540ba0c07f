/*
 * Holds one shared override rectangle and turns it, cut to the screen, into anchors.
 * SafeAreaFitter reapplies it in LateUpdate, so a new screen size or override needs no
 * notification.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

std::optional<Rect2D>& Override() {
    static std::optional<Rect2D> area;
    return area;
}

}  // namespace

SW_REGISTER_COMPONENT(SafeAreaFitter);

Rect2D SafeArea::Get() {
    const glm::vec2 screen(Screen::Size());
    const Rect2D whole{0.0f, 0.0f, screen.x, screen.y};
    return Override() ? Override()->Intersect(whole) : whole;
}

void SafeArea::Set(std::optional<Rect2D> area) {
    Override() = area;
}

void SafeAreaFitter::Apply() {
    const glm::vec2 screen(Screen::Size());
    // Without a screen size the divisions below have no meaning; the rect keeps its anchors.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const Rect2D area = SafeArea::Get();
    // Screen rows run down, anchors up.
    const glm::vec2 lo(area.x / screen.x, 1.0f - area.Bottom() / screen.y);
    // An area starting 100 rows down a 1000 row screen puts the upper anchor at 0.9.
    const glm::vec2 hi(area.Right() / screen.x, 1.0f - area.y / screen.y);
    RectTransform& rt = EnsureRectTransform(GetNode());
    if (rt.anchorMin == lo && rt.anchorMax == hi && rt.sizeDelta == glm::vec2(0.0f)) return;
    rt.SetAnchors(lo, hi);
    // With no extra size the rect equals the anchor rectangle.
    rt.sizeDelta = glm::vec2(0.0f);
    rt.SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace engine::ui
