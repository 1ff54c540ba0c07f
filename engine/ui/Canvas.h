#pragma once
// Canvas: the root of a UI tree. A screen overlay canvas covers the window and
// is drawn over the 3D view, sorted by sortingOrder; its rect is the screen in
// canvas units (the scaler's factor turns them into pixels) and world
// positions below it are screen pixels, x right and y up from the lower-left
// corner. A world canvas is an ordinary node in the 3D world whose rect is in
// world units; it is drawn projected through the main camera, optionally
// turned to face it (bars above characters).
//
// A canvas below another canvas is part of that canvas's tree.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Settings.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };
// "ScreenSpaceOverlay", "WorldSpace", or the integer value.
bool ReadSetting(const Json& j, RenderMode& out, const SettingContext& ctx);

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // World canvases: turned every frame to face the main camera.
    bool faceCamera = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsRoot() const;
    // Canvas units to screen pixels (1 for world canvases).
    float ScaleFactor() const;
    // The camera a world canvas is drawn through (the main camera), or nullptr.
    Camera* WorldCamera() const;

    // The outermost canvas on or above the node, or nullptr.
    static Canvas* RootOf(const Node& node);
    // Enabled canvases in the order they were enabled; gone ones pruned.
    static const std::vector<Handle<Canvas>>& Live();

private:
    friend class RectTransform;
    // A root screen canvas lays out its own node from the screen.
    bool DrivesPlacement() const;
    void Place(RectTransform& rt);
};

}  // namespace engine::ui
