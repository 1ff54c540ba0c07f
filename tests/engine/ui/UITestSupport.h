#pragma once
// Shared set-up of the UI tests: an engine with the UI system fed by scripted
// pointers, builders for canvases and elements, and an offscreen renderer for
// the drawing tests.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/image/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;
// The UI's picture component, not the pixel buffer of the same name.
using engine::ui::Image;

// Fingers (and the mouse) as a test moves them; one frame's samples at a time.
class ScriptedPointers {
public:
    void Press(glm::vec2 position, int id = 0) {
        auto& p = pointers[id];
        p.position = position;
        p.held = true;
        p.pressed = true;
    }
    void MoveTo(glm::vec2 position, int id = 0) { pointers[id].position = position; }
    void Release(int id = 0) {
        auto& p = pointers[id];
        p.held = false;
        p.released = true;
    }
    void Wheel(glm::vec2 notches) { scroll += notches; }
    // The mouse hovers without a button: a sample every frame.
    void Hover(glm::vec2 position) { MoveTo(position, PointerSample::MouseId); }

    void Fill(PointerFrame& frame) {
        frame.pointers.clear();
        frame.scroll = scroll;
        scroll = glm::vec2(0.0f);
        for (auto it = pointers.begin(); it != pointers.end();) {
            PointerSample s;
            s.id = it->first;
            s.position = it->second.position;
            s.held = it->second.held;
            s.pressed = it->second.pressed;
            s.released = it->second.released;
            frame.pointers.push_back(s);
            it->second.pressed = false;
            const bool gone = it->second.released && it->first != PointerSample::MouseId;
            it->second.released = false;
            it = gone ? pointers.erase(it) : std::next(it);
        }
    }

private:
    struct State {
        glm::vec2 position{0.0f};
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    std::map<int, State> pointers;
    glm::vec2 scroll{0.0f};
};

// Screen size and safe area are process-wide: every test starts from the same ones.
struct ScreenGuard {
    explicit ScreenGuard(glm::ivec2 size = {1280, 720}) { Screen::SetSize(size); }
    ~ScreenGuard() {
        Screen::SetSize({0, 0});
        SafeArea::Set(std::nullopt);
        SafeArea::SetSideInset(0.0f);
    }
};

inline Node* MakeCanvas(Engine& engine, const std::string& name = "Canvas", int sortingOrder = 0,
                        glm::vec2 reference = {1280.0f, 720.0f}, float match = 0.0f) {
    Node* n = engine.world.CreateNode(name);
    auto* canvas = n->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = n->AddComponent<CanvasScaler>();
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = match;
    return n;
}

// A node with a RectTransform placed by anchors, anchored position and size delta.
inline Node* MakeRect(Engine& engine, Node* parent, const std::string& name, glm::vec2 anchorMin,
                      glm::vec2 anchorMax, glm::vec2 anchored, glm::vec2 sizeDelta,
                      glm::vec2 pivot = {0.5f, 0.5f}) {
    Node* n = engine.world.CreateNode(name, parent);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = anchored;
    rt->sizeDelta = sizeDelta;
    rt->Sync();
    return n;
}

inline Image* MakeImage(Engine& engine, Node* parent, const std::string& name, glm::vec2 anchored,
                        glm::vec2 size, glm::vec4 color = {1, 1, 1, 1}) {
    Node* n = MakeRect(engine, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, anchored, size);
    auto* image = n->AddComponent<Image>();
    image->color = color;
    return image;
}

#define EXPECT_VEC2_NEAR(a, b)                \
    do {                                      \
        const glm::vec2 va = (a), vb = (b);   \
        EXPECT_NEAR(va.x, vb.x, 1e-4f) << #a; \
        EXPECT_NEAR(va.y, vb.y, 1e-4f) << #a; \
    } while (false)

inline glm::vec2 CenterOf(const Node* node) {
    auto c = ScreenCenterOf(*node);
    EXPECT_TRUE(c.has_value()) << node->Name();
    return c.value_or(glm::vec2(-1.0f));
}

// An engine whose UI reads scripted pointers; the screen is 1280 x 720.
struct UIFixture : ::testing::Test {
    ScreenGuard screen;
    Engine engine;
    UISystem* ui = nullptr;
    ScriptedPointers pointers;

    void SetUp() override {
        ui = &engine.AddSystem(std::make_unique<UISystem>(engine));
        ui->SetPointerSource([this](PointerFrame& f) { pointers.Fill(f); });
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine.RunFrame(1.0 / 60.0);
    }
    // Press and release on the same spot, a frame each.
    void Tap(glm::vec2 position, int id = 0) {
        pointers.Press(position, id);
        Frame();
        pointers.Release(id);
        Frame();
    }
};

// --- Drawing ----------------------------------------------------------------

// The SDL window outlives the engine that owns the renderer.
struct Window {
    SDL_Window* window = nullptr;
    Window(int w, int h) {
        KeepDriverLoaded();
        window = SDL_CreateWindow("ui test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    ~Window() {
        if (window) SDL_DestroyWindow(window);
    }
    // SDL unloads the GL driver with its last GL window; the leak checker then
    // cannot tell the driver's leftovers (suppressed by library) from ours.
    static void KeepDriverLoaded() {
        static SDL_Window* keeper = [] {
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            Renderer::PrepareWindowAttributes();
            return SDL_CreateWindow("keeper", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        }();
        (void)keeper;
    }
};

inline constexpr int DrawWidth = 200;
inline constexpr int DrawHeight = 120;

// A small offscreen window with a renderer and the UI; canvases use a 1:1 scale.
struct DrawFixture : ::testing::Test {
    ScreenGuard screen{{DrawWidth, DrawHeight}};
    Window window{DrawWidth, DrawHeight};
    Engine engine;
    Renderer* renderer = nullptr;
    UISystem* ui = nullptr;

    void SetUp() override {
        ASSERT_NE(window.window, nullptr) << SDL_GetError();
        RendererOptions options;
        options.vsync = false;
        options.keepFrames = true;
        renderer = &engine.AddSystem(std::make_unique<Renderer>(window.window, options));
        ASSERT_TRUE(renderer->Ok());
        ui = &InstallUI(engine);
        ui->SetPointerSource([](PointerFrame& f) { f.pointers.clear(); });
    }

    Node* Canvas1to1() {
        Node* c = MakeCanvas(engine);
        c->GetComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
        return c;
    }

    engine::Image Frame() {
        engine.RunFrame(1.0 / 60.0);
        return renderer->ReadPixels();
    }
};

inline glm::ivec4 Pixel(const engine::Image& image, int x, int y) {
    return glm::ivec4(image.PixelAt(x, y));
}

inline bool Near(glm::ivec4 a, glm::ivec4 b, int tolerance = 4) {
    glm::ivec4 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance && d.w <= tolerance;
}

// For a person to look at: /tmp/ui-<name>.png.
inline void Save(const engine::Image& image, const std::string& name) {
    engine::SavePng(image, "/tmp/ui-" + name + ".png");
}

}  // namespace uitest

namespace glm {
inline std::ostream& operator<<(std::ostream& os, const ivec4& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const vec2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace glm
