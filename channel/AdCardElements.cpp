#include "channel/AdCardElements.h"

#include <algorithm>

#include "engine/core/NodeAccess.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Each listed code and the same code plus 100 share a layout: 3 and 103 are both big pictures.
// Unknown codes fall back to text only, which needs no picture.
AdLayout LayoutOf(int32_t creativeType) {
    switch (creativeType) {
        case 2:
        case 3:
        case 4:
        case 102:
        case 103:
        case 104:
            return AdLayout::BigPicture;
        case 6:
        case 9:
        case 106:
        case 109:
            return AdLayout::Video;
        case 7:
        case 107:
            return AdLayout::SmallPicture;
        case 8:
        case 108:
            return AdLayout::ThreePictures;
        default:
            return AdLayout::TextOnly;
    }
}

void PlaceCloseButton(engine::Node* button, const QVRADConfig& config) {
    if (!button) return;
    engine::ui::RectTransform& rt = engine::ui::EnsureRectTransform(*button);
    rt.SetSizeDelta({static_cast<float>(config.closeBtnWidth), static_cast<float>(config.closeBtnHeight)});
    rt.SetAnchoredPosition({static_cast<float>(config.closePosX), -static_cast<float>(config.closePosY)});
    if (auto* image = engine::FindComponent<engine::ui::Image>(*button)) {
        // (0, 255, 34) in units where 1 is full intensity: every non-zero channel saturates.
        image->color = {0.0f, 1.0f, 1.0f, config.isTest ? 1.0f : 0.0f};
    }
}

namespace {

// The offset from an anchor at `anchor` (0 to 1 of `extent`) that keeps an element of
// `size`, centred on its pivot, wholly inside; an element larger than the extent is centred.
float KeptInside(float offset, float anchor, float size, float extent) {
    const float lowest = size / 2 - anchor * extent;
    const float highest = extent - size / 2 - anchor * extent;
    if (lowest > highest) return extent / 2 - anchor * extent;
    return std::clamp(offset, lowest, highest);
}

}  // namespace

IconPlacement PlaceIcon(glm::vec2 size, const QVRIconAd& icon, glm::vec2 screen) {
    IconPlacement p;
    const float w = size.x, h = size.y;
    const auto hn = static_cast<float>(icon.horizontal_num);
    const auto vn = static_cast<float>(icon.vertical_num);
    if (icon.horizontal == "left") {
        p.anchor.x = 0.0f;
        p.position.x = w / 2 + hn;
    } else if (icon.horizontal == "right") {
        p.anchor.x = 1.0f;
        p.position.x = -(w / 2 + hn);
    } else {
        p.position.x = hn;
    }
    if (icon.vertical == "top") {
        p.anchor.y = 1.0f;
        p.position.y = -(h / 2 + vn);
    } else if (icon.vertical == "bottom") {
        p.anchor.y = 0.0f;
        p.position.y = h / 2 + vn;
    } else {
        p.position.y = vn;
    }
    p.position.x = KeptInside(p.position.x, p.anchor.x, w, screen.x);
    p.position.y = KeptInside(p.position.y, p.anchor.y, h, screen.y);
    return p;
}

void positionAssay(engine::Node* element, const QVRIconAd& icon) {
    if (!element) return;
    engine::ui::RectTransform& rt = engine::ui::EnsureRectTransform(*element);
    glm::vec2 screen = glm::vec2(engine::Screen::Size());
    if (engine::ui::Canvas* canvas = rt.RootCanvas()) {
        if (auto* canvasRect = canvas->GetComponent<engine::ui::RectTransform>()) {
            screen = canvasRect->Size();
        }
    }
    IconPlacement p = PlaceIcon(rt.Size(), icon, screen);
    rt.SetAnchors(p.anchor, p.anchor);
    rt.SetAnchoredPosition(p.position);
}

void ShowNode(const engine::Handle<engine::Node>& node, bool show) {
    if (engine::Node* n = node.Get()) engine::SetNodeActive(*n, show);
}
