#pragma once
// Image: a picture in a UI rect. It shows a sprite, a render texture (the
// minimap camera's picture, named in settings) or nothing but its colour, in
// a built-in shape. Filled images show only fillAmount of themselves, cut
// horizontally, vertically or as a clock hand sweeping round (Radial360).
//
// Settings: "sprite" (resource path), "renderTexture" (name of a render
// texture), "shape", "cornerRadius", "thickness", "color", "imageType" (the
// field type: "type" names the component in templates),
// "fillMethod", "fillOrigin", "fillClockwise", "fillAmount",
// "preserveAspect", "raycastTarget".
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Inspectable.h"
#include "engine/core/Settings.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {
class RenderTexture;
}

namespace engine::ui {

enum class ImageShape : uint8_t { Rectangle, RoundedRectangle, Circle, Ring, Pie };
enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin : uint8_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

bool ReadSetting(const Json& j, ImageShape& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, ImageType& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, FillMethod& out, const SettingContext& ctx);

class Image final : public Graphic, public Inspectable {
public:
    std::shared_ptr<const Sprite> sprite;
    std::string renderTexture;  // by name; looked up when drawn
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 8.0f;  // RoundedRectangle, in UI units
    float thickness = 4.0f;     // Ring, in UI units
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    // Pie shape: the covered fraction, from the fill origin.
    float pieFill = 0.25f;

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    // Sizes the rect to the picture's own pixel size (sprite or render texture).
    void SetNativeSize();
    // The render texture by name, or nullptr.
    std::shared_ptr<RenderTexture> GetRenderTexture() const;

    void Draw(DrawContext& context) override;
    void Inspect(nlohmann::json& entry) const override;

private:
    Texture2D CurrentTexture() const;
    UIRect AspectFitted(const UIRect& rect) const;
};

}  // namespace engine::ui
