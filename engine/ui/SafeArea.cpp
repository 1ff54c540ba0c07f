/*
 * Works out the usable part of the screen and fits UI nodes to it. SafeArea::Get starts from the
 * area given to Set, or else the desktop insets, or else the whole screen, and then cuts the side
 * inset from both edges. SafeAreaFitter turns the result into anchors each LateUpdate, so a
 * changed area or screen size is picked up without a notification.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

std::optional<Rect2D>& Override() {
    static std::optional<Rect2D> area;
    return area;
}

float& SideInset() {
    static float pixels = 0.0f;
    return pixels;
}

// SW_SAFE_AREA="left,top,right,bottom": a device's cutouts on the desktop. Read once.
const std::optional<glm::vec4>& DesktopInsets() {
    static const std::optional<glm::vec4> insets = []() -> std::optional<glm::vec4> {
        const char* text = std::getenv("SW_SAFE_AREA");
        if (!text) return std::nullopt;
        glm::vec4 v(0.0f);
        // All four numbers must parse. NaN would pass the negative test, so the sum checks for it:
        // one NaN or infinity makes the sum non-finite.
        if (std::sscanf(text, "%f,%f,%f,%f", &v.x, &v.y, &v.z, &v.w) != 4 ||
            !std::isfinite(v.x + v.y + v.z + v.w) || glm::any(glm::lessThan(v, glm::vec4(0.0f)))) {
            Log::Warning(std::string("SW_SAFE_AREA \"") + text +
                         "\" is not left,top,right,bottom in pixels; ignored");
            return std::nullopt;
        }
        return v;
    }();
    return insets;
}

}  // namespace

SW_REGISTER_COMPONENT(SafeAreaFitter);

Rect2D SafeArea::Get() {
    const glm::vec2 screen(Screen::Size());
    const Rect2D whole{0.0f, 0.0f, screen.x, screen.y};
    Rect2D area = whole;
    if (Override()) {
        area = Override()->Intersect(whole);
    } else if (const auto& d = DesktopInsets()) {
        // Insets of 40,0,40,20 on a 1000 by 500 screen give x 40, width 920 and height 480.
        area = Rect2D{d->x, d->y, screen.x - d->x - d->z, screen.y - d->y - d->w}.Intersect(whole);
    }
    // Capped at a quarter of the width per side, so half the screen stays between them: 400 on a
    // 1000 pixel screen counts as 250.
    const float side = std::min(SideInset(), screen.x * 0.25f);
    if (side > 0.0f) area = area.Intersect(Rect2D{side, 0.0f, screen.x - 2.0f * side, screen.y});
    return area;
}

void SafeArea::Set(std::optional<Rect2D> area) {
    Override() = area;
}

void SafeArea::SetSideInset(float pixels) {
    SideInset() = std::isfinite(pixels) ? std::max(pixels, 0.0f) : 0.0f;
}

void SafeAreaFitter::Apply() {
    const glm::vec2 screen(Screen::Size());
    // Guards the divisions below while the screen has no size.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const Rect2D area = SafeArea::Get();
    // Screen rows run down, anchors up.
    const glm::vec2 lo(area.x / screen.x, 1.0f - area.Bottom() / screen.y);
    // On a screen 1000 high, an area from row 50 to row 980 gives anchors 0.95 at the top and 0.02
    // at the bottom.
    const glm::vec2 hi(area.Right() / screen.x, 1.0f - area.y / screen.y);
    RectTransform& rt = EnsureRectTransform(GetNode());
    if (rt.anchorMin == lo && rt.anchorMax == hi && rt.sizeDelta == glm::vec2(0.0f)) return;
    rt.SetAnchors(lo, hi);
    // With no size difference and no offset the rect is exactly the anchor rectangle; the call
    // below syncs it.
    rt.sizeDelta = glm::vec2(0.0f);
    rt.SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace engine::ui
