#pragma once
// Shared set-up of the render tests: an offscreen window with a renderer
// added to a fresh engine, and pixel helpers.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/image/PngWriter.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace rendertest {

inline constexpr int Width = 160;
inline constexpr int Height = 90;

// The SDL window lives longer than the engine, which owns the renderer.
struct Window {
    SDL_Window* window = nullptr;
    explicit Window(int w = Width, int h = Height) {
        KeepDriverLoaded();
        window = SDL_CreateWindow("render test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    ~Window() {
        if (window) SDL_DestroyWindow(window);
    }

    // SDL unloads the GL driver with the last GL window, and the leak checker
    // then cannot tell the driver's own leftovers (suppressed by library name)
    // from ours. One window that is never closed keeps the driver loaded.
    static void KeepDriverLoaded() {
        static SDL_Window* keeper = [] {
            if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            engine::Renderer::PrepareWindowAttributes();
            return SDL_CreateWindow("keeper", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        }();
        (void)keeper;
    }
};

// Tests that need another window size set windowSize in their constructor.
struct RenderFixture : ::testing::Test {
    glm::ivec2 windowSize{Width, Height};
    std::unique_ptr<Window> window;  // declared before the engine, so it closes after it
    engine::Engine engine;
    engine::Renderer* renderer = nullptr;

    void SetUp() override {
        window = std::make_unique<Window>(windowSize.x, windowSize.y);
        ASSERT_NE(window->window, nullptr) << SDL_GetError();
        engine::RendererOptions options;
        options.vsync = false;
        options.keepFrames = true;
        renderer = &engine.AddSystem(std::make_unique<engine::Renderer>(window->window, options));
        ASSERT_TRUE(renderer->Ok());
    }

    // A camera at position looking at target, tagged "MainCamera".
    engine::Camera* AddCamera(glm::vec3 position = {0, 0, -10}, glm::vec3 target = {0, 0, 0},
                              glm::vec4 background = {0, 0, 1, 1}) {
        engine::Node* n = engine.world.CreateNode("Camera");
        n->SetTag("MainCamera");
        n->transform.SetPosition(position);
        n->transform.LookAt(target);
        auto* c = n->AddComponent<engine::Camera>();
        c->backgroundColor = background;
        return c;
    }

    engine::Image Frame() {
        engine.RunFrame(1.0 / 60.0);
        return renderer->ReadPixels();
    }
};

inline glm::ivec4 Pixel(const engine::Image& image, int x, int y) {
    glm::u8vec4 p = image.PixelAt(x, y);
    return glm::ivec4(p);
}

inline bool Near(glm::ivec4 a, glm::ivec4 b, int tolerance = 3) {
    glm::ivec4 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance && d.w <= tolerance;
}

// Saved for a person to look at when a test needs it (/tmp/render-<name>.png).
inline void Save(const engine::Image& image, const std::string& name) {
    engine::SavePng(image, "/tmp/render-" + name + ".png");
}

}  // namespace rendertest

// glm vectors print as tuples in failure messages.
namespace glm {
inline std::ostream& operator<<(std::ostream& os, const ivec4& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
}  // namespace glm
