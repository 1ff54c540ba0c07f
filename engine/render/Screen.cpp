/*
 * Holds one shared pixel size, replaced by the default unless both dimensions are positive.
 */
#include "engine/render/Screen.h"

namespace engine {
namespace {
glm::ivec2 current = Screen::DefaultSize;
}

glm::ivec2 Screen::Size() {
    return current;
}

void Screen::SetSize(glm::ivec2 size) {
    current = size.x > 0 && size.y > 0 ? size : DefaultSize;
}

}  // namespace engine
