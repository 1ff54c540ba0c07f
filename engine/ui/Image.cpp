/*
 * Draws a picture or a plain colour into a UI rect, in a chosen shape and optionally only in part.
 * Draw takes the rect through the aspect fit, picks colour, texture and base shape, then applies
 * the fill, which either trims the rect together with its uv or replaces the shape, and passes the
 * result to DrawLocalRect. A render texture that is found goes before the sprite in drawing,
 * native size and aspect fit alike, so the three agree on which picture is meant.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/EnumSetting.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Batch2D angles: 0 at twelve o'clock, clockwise on screen.
float RadialStart(int origin) {
    // The mask wraps any integer into 0..3, so an origin of 5 acts as 1 (Right) and gives 90
    // degrees.
    switch (static_cast<FillOrigin>(origin & 3)) {
        case FillOrigin::Bottom:
            return 180.0f;
        case FillOrigin::Right:
            return 90.0f;
        case FillOrigin::Top:
            return 0.0f;
        case FillOrigin::Left:
            return 270.0f;
    }
    return 0.0f;
}

}  // namespace

bool ReadSetting(const Json& j, ImageShape& out, const SettingContext&) {
    // Names stand in the order of the enum's values; a new shape has to be added at the same
    // position in both.
    static constexpr std::array<std::string_view, 5> Names = {"Rectangle", "RoundedRectangle", "Circle",
                                                              "Ring", "Pie"};
    return ReadEnumByName(j, out, Names);
}

bool ReadSetting(const Json& j, ImageType& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 2> Names = {"Simple", "Filled"};
    return ReadEnumByName(j, out, Names);
}

bool ReadSetting(const Json& j, FillMethod& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 3> Names = {"Horizontal", "Vertical", "Radial360"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT(Image, Field("color", &Image::color), Field("raycastTarget", &Image::raycastTarget),
                      Field("sprite", &Image::sprite), Field("renderTexture", &Image::renderTexture),
                      Field("shape", &Image::shape), Field("cornerRadius", &Image::cornerRadius),
                      Field("thickness", &Image::thickness), Field("imageType", &Image::type),
                      Field("fillMethod", &Image::fillMethod), Field("fillOrigin", &Image::fillOrigin),
                      Field("fillClockwise", &Image::fillClockwise), Field("fillAmount", &Image::fillAmount),
                      Field("preserveAspect", &Image::preserveAspect), Field("pieFill", &Image::pieFill));

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

std::shared_ptr<RenderTexture> Image::GetRenderTexture() const {
    return renderTexture.empty() ? nullptr : RenderTexture::Named(renderTexture);
}

Texture2D Image::CurrentTexture() const {
    // A name that finds no render texture falls through to the sprite, and without a sprite the
    // empty texture leaves just the colour.
    if (auto target = GetRenderTexture()) return Texture2D::Of(std::move(target));
    if (sprite) return Texture2D::Of(sprite);
    return {};
}

void Image::SetNativeSize() {
    glm::vec2 size(0.0f);
    if (auto target = GetRenderTexture()) {
        size = {target->Width(), target->Height()};
    } else if (sprite) {
        size = {sprite->w, sprite->h};
    } else {
        // With no picture there is no size to take, so the rect keeps its own.
        return;
    }
    GetRectTransform().SetSize(size);
}

UIRect Image::AspectFitted(const UIRect& rect) const {
    glm::vec2 picture(0.0f);
    if (auto target = GetRenderTexture()) {
        picture = {target->Width(), target->Height()};
    } else if (sprite) {
        picture = {sprite->w, sprite->h};
    }
    // Without a picture size there is nothing to fit, and the check also keeps zero out of the
    // divisions below.
    if (picture.x <= 0.0f || picture.y <= 0.0f || rect.Width() <= 0.0f || rect.Height() <= 0.0f) return rect;
    // The smaller ratio keeps the whole picture inside: 200x100 in a 100x100 rect gives min(0.5,
    // 1) = 0.5, so a 100x50 area centred in the rect.
    const float scale = std::min(rect.Width() / picture.x, rect.Height() / picture.y);
    const glm::vec2 half = picture * scale * 0.5f;
    const glm::vec2 c = rect.Center();
    return {c - half, c + half};
}

void Image::Draw(DrawContext& context) {
    UIRect rect = GetRectTransform().Rect();
    // Fitting comes before the fill, so a partial fill cuts the fitted picture and not the empty
    // margins around it.
    if (preserveAspect) rect = AspectFitted(rect);
    const glm::vec4 drawColor = DrawColor(context.groupAlpha);
    const Texture2D texture = CurrentTexture();
    const bool round = shape == ImageShape::Circle || shape == ImageShape::Pie;

    Shape2D s;
    switch (shape) {
        case ImageShape::Rectangle:
            s = Shape2D::Rectangle();
            break;
        case ImageShape::RoundedRectangle:
            s = Shape2D::RoundedRectangle(cornerRadius);
            break;
        case ImageShape::Circle:
            s = Shape2D::Ellipse();
            break;
        case ImageShape::Ring:
            s = Shape2D::Ring(thickness);
            break;
        case ImageShape::Pie:
            s = Shape2D::Pie(RadialStart(fillOrigin), pieFill, fillClockwise);
            break;
    }
    Rect2D uv{0.0f, 0.0f, 1.0f, 1.0f};

    if (type == ImageType::Filled) {
        // Clamped here as well, because fillAmount is a public field that settings and other code
        // can write without SetFillAmount.
        const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fill <= 0.0f) return;
        const glm::vec2 size = rect.Size();
        switch (fillMethod) {
            case FillMethod::Horizontal:
                if (fillOrigin == 1) {
                    // The rect and uv shrink by the same share, so the picture is cropped and not
                    // squeezed: with fill 0.25 on a rect from x 0 to 200, min.x becomes 150 and uv
                    // starts at 0.75 with width 0.25.
                    rect.min.x = rect.max.x - size.x * fill;
                    uv = {1.0f - fill, 0.0f, fill, 1.0f};
                } else {
                    rect.max.x = rect.min.x + size.x * fill;
                    uv = {0.0f, 0.0f, fill, 1.0f};
                }
                break;
            case FillMethod::Vertical:
                // uv rows run top-down, rect rows bottom-up.
                if (fillOrigin == 1) {
                    rect.min.y = rect.max.y - size.y * fill;
                    uv = {0.0f, 0.0f, 1.0f, fill};
                } else {
                    // Filling 0.25 from the bottom of a rect from y 0 to 100 leaves max.y at 25,
                    // and uv starts at 0.75 to show the picture's lowest quarter.
                    rect.max.y = rect.min.y + size.y * fill;
                    uv = {0.0f, 1.0f - fill, 1.0f, fill};
                }
                break;
            case FillMethod::Radial360:
                // The sweep replaces the shape chosen above and leaves rect and uv whole. Circle
                // and Pie stay round, with fill taking the place of pieFill; the other shapes,
                // Ring and RoundedRectangle included, lose their thickness or corner radius to a
                // plain radial fill.
                s = round ? Shape2D::Pie(RadialStart(fillOrigin), fill, fillClockwise)
                          : Shape2D::RadialFill(RadialStart(fillOrigin), fill, fillClockwise);
                break;
        }
    }
    DrawLocalRect(context, rect, drawColor, s, texture, uv);
}

void Image::Inspect(nlohmann::json& entry) const {
    entry["color"] = {color.x, color.y, color.z, color.w};
    // Reports the stored value, which can lie outside 0..1 when the field was written directly,
    // although Draw clamps it.
    if (type == ImageType::Filled) entry["fill"] = fillAmount;
    if (sprite) entry["sprite"] = sprite->name;
}

}  // namespace engine::ui
