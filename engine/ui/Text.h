#pragma once
// Text: a UTF-8 string (Chinese and English may mix) laid out in the rect by
// the text engine and drawn from its glyph atlas. The layout is redone only
// when the text, the style, the rect's size or the canvas scale change.
// Without a font (or without the text service) nothing is drawn.
//
// Settings: "text", "fontSize", "color", "alignment", "wrap", "lineSpacing",
// "bestFit", "bestFitMinSize", "raycastTarget".
#include <cstdint>
#include <string>

#include "engine/core/Inspectable.h"
#include "engine/core/Settings.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
bool ReadSetting(const Json& j, TextAnchor& out, const SettingContext& ctx);

class Text final : public Graphic, public Inspectable {
public:
    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int bestFitMinSize = 10;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void Draw(DrawContext& context) override;
    void Inspect(nlohmann::json& entry) const override;

    // The last layout (in pixels of the layout scale) and how often it was made.
    const TextLayout& Layout() const { return layout; }
    uint64_t LayoutCount() const { return layoutCount; }

private:
    TextStyle StyleFor(glm::vec2 boxPixels, float scale) const;

    TextLayout layout;
    std::string laidOutText;
    TextStyle laidOutStyle;
    float laidOutScale = 0.0f;
    bool hasLayout = false;
    uint64_t layoutCount = 0;
};

}  // namespace engine::ui
