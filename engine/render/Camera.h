#pragma once
// Camera: renders the layers of its culling mask from its node, into the
// screen or into a render texture. Screen-space helpers work in pixels with
// the origin at the top-left, as in a screenshot; viewport space is the
// camera's rect normalised to 0..1, also from the top-left.
//
// The view looks along the node's +z with +y up (the scene's left-handed axes).
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Settings.h"
#include "engine/render/Frustum.h"
#include "engine/render/Ray.h"

namespace engine {

class Batch2D;
class RenderTexture;

enum class CameraClearFlags : uint8_t {
    ColorAndDepth,  // background colour and depth
    DepthOnly,      // draws over what earlier cameras drew
    Nothing,
};
// "ColorAndDepth", "DepthOnly", "Nothing", or the integer value.
bool ReadSetting(const Json& j, CameraClearFlags& out, const SettingContext& ctx);

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::ColorAndDepth;
    float depth = 0.0f;                      // lower depth draws first
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised x, y (from the top-left), width, height
    LayerMask cullingMask = Layers::All;
    std::shared_ptr<RenderTexture> targetTexture;  // nullptr: the screen
    // Cheap views into textures (a map from above) turn these off.
    bool shadows = true;
    bool fog = true;
    // 2D quads drawn over the camera's picture, in pixels of its target from the top-left.
    std::function<void(Batch2D&)> overlay;

    // The first enabled camera on an active node tagged "MainCamera", or nullptr.
    static Camera* Main();

    // Pixel size of what the camera draws into: its target texture or the screen.
    glm::ivec2 TargetSize() const;
    // The camera's part of the target in pixels: x, y from the top-left, width, height.
    glm::vec4 PixelRect() const;
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
    // The view volume as it is now; worked out again only when the camera
    // moved or its projection changed, so many askers in a frame share it.
    const Frustum& ViewFrustum() const;

    // x, y in pixels of the target; z is the distance in front of the camera
    // along its view axis (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: a pixel position and a distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    glm::vec2 ScreenToNdc(const glm::vec2& pixel) const;

    struct FrustumKey {
        uint64_t version = 0;
        glm::vec4 lens{0.0f};  // fieldOfView or orthographicSize, near, far, aspect
        bool orthographic = false;
        bool operator==(const FrustumKey&) const = default;
    };
    FrustumKey CurrentFrustumKey() const;
    mutable FrustumKey frustumKey;
    mutable bool frustumKnown = false;
    mutable Frustum frustum{glm::mat4(1.0f)};
};

}  // namespace engine
