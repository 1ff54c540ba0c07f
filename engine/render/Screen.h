#pragma once
// The size of the screen in pixels: the window's drawable size, kept up to
// date by the renderer. Without a renderer (logic tests) it reads a default
// phone-landscape size, so camera helpers still give sensible numbers.
#include <glm/glm.hpp>

namespace engine {

class Screen {
public:
    static constexpr glm::ivec2 DefaultSize{1280, 720};

    static glm::ivec2 Size();
    static int Width() { return Size().x; }
    static int Height() { return Size().y; }
    // Set by the renderer; a zero size goes back to the default.
    static void SetSize(glm::ivec2 size);
};

}  // namespace engine
