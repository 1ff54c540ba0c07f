#pragma once
// How a text is laid out in its box.
#include <glm/glm.hpp>

namespace engine {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int fontSize = 24;                         // pixels per em
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};  // not used by layout; handed on to drawing
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    // Box width and height in pixels. A size of 0 follows the text: alignment
    // is then against the widest line (width) or the text's height.
    glm::vec2 box{0.0f, 0.0f};
    bool wrap = false;         // break lines at the box width
    float lineSpacing = 1.0f;  // times the font's line height
    // Shrink the size, down to bestFitMinSize, until the text fits the box.
    bool bestFit = false;
    int bestFitMinSize = 10;
};

}  // namespace engine
