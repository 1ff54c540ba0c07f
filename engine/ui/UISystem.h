#pragma once
// UISystem: pointer events and drawing of the UI.
//
// BeforeFrameTick (frame step 5, before gestures): reads this frame's
// pointers (the mouse as one finger, and every finger), hit-tests them
// against the raycast targets, topmost first, and sends pointer enter, exit,
// down, up, click, drag and scroll events (PointerEvents.h). It also answers
// the input system's gesture facility whether a pixel lies on UI that blocks
// pointers, so screen drags can ignore touches that land on controls.
//
// Drawing is an overlay pass of the renderer (after the 3D cameras): world
// canvases first, then screen canvases by sorting order (UITree.h).
//
// Set-up: engine.AddSystem(std::make_unique<ui::UISystem>(engine)) before the
// input system, so UI events come before gestures. It finds the renderer, the
// input system and the text service (engine::TextEngine) of the engine when
// the frame begins; any of them may be missing.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UITree.h"

namespace engine {
class Batch2D;
class Engine;
class Renderer;
class InputSystem;
}  // namespace engine

namespace engine::ui {

class UISystem final : public FrameSystem {
public:
    // Above other overlay passes.
    static constexpr int OverlayOrder = 100;

    explicit UISystem(Engine& engine);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The system of the current engine, or nullptr.
    static UISystem* Current();

    // Pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10.0f;

    // Replaces reading the input system (tests, tools). An empty source goes back to it.
    void SetPointerSource(PointerSource source);

    void BeginFrame() override;
    void BeforeFrameTick() override;

    // One frame of pointers, as BeforeFrameTick handles them.
    void ProcessPointers(const PointerFrame& frame);
    // The topmost graphic that takes pointers at the pixel, or nullptr.
    Graphic* Raycast(glm::vec2 pixel);
    // Whether the pixel lies on UI that blocks pointers.
    bool IsPointerOverBlockingUI(glm::vec2 pixel);
    // Draws every canvas (the overlay pass).
    void Draw(Batch2D& batch);

private:
    struct PointerState {
        int id = 0;
        bool pressed = false;
        bool hasLast = false;
        glm::vec2 last{0.0f};
        PointerEventData data;
        std::vector<Handle<Node>> hovered;  // the hit node and its parents
        // The up handlers of the press node that took the press: each gets one up.
        std::vector<Handle<Component>> pressHandlers;
        bool seen = false;
    };

    void Hook();
    void RefreshTargets();
    PointerState& StateFor(int id);
    void ProcessSample(PointerState& state, const PointerSample& sample, glm::vec2 scroll);
    void UpdateHover(PointerState& state, Node* hit);
    void Press(PointerState& state, Node* hit);
    void Drag(PointerState& state);
    void Release(PointerState& state, Node* hit);
    // Ups to the press's handlers, exits to the hovered nodes and the drag's end, for those
    // that were hidden or disabled while the pointer stayed down on them.
    void DropHidden(PointerState& state);
    void SendUps(PointerState& state);

    Engine& engine;
    Renderer* renderer = nullptr;
    int overlayId = 0;
    InputSystem* input = nullptr;
    PointerSource source;

    UITree tree;
    std::vector<RaycastTarget> targets;
    int64_t targetsFrame = -1;
    uint64_t dispatches = 0;
    uint64_t targetsDispatches = 0;

    PointerFrame frame;
    std::vector<PointerState> pointers;
    std::vector<Handle<Node>> chainScratch;
};

// The UI system with the text service it needs (added when missing).
UISystem& InstallUI(Engine& engine);

}  // namespace engine::ui
