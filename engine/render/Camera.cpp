/*
 * Describes a view of the scene and converts points between world, screen pixels and viewport
 * fractions. Enabled cameras list themselves in the global RenderRegistry, where Main looks for
 * the tagged one. PixelRect is the base of the rest: it gives the aspect for the projection and
 * the origin and size for each conversion. Screen and viewport y grow downward while NDC y grows
 * upward, so the conversions flip y. Depth in screen and viewport points is the distance along the
 * view axis, not a depth-buffer value.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/EnumSetting.h"
#include "engine/render/LayerMaskSetting.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// "targetTexture": {"name": "MiniMap", "size": [256, 256]} shares the named
// texture; null renders to the screen.
bool ReadTargetTexture(Component& c, const Json& j, const SettingContext& ctx) {
    // Every rejected value returns false before the camera is changed, so a bad setting leaves the
    // previous target in place.
    auto* camera = dynamic_cast<Camera*>(&c);
    if (!camera) return false;
    if (j.is_null()) {
        camera->targetTexture.reset();
        return true;
    }
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return false;
    glm::vec2 size(256.0f);
    if (j.contains("size") && !ReadSetting(j["size"], size, ctx)) return false;
    // Also keeps the conversions to int below defined.
    if (!(size.x >= 1.0f && size.y >= 1.0f && size.x <= 16384.0f && size.y <= 16384.0f)) return false;
    // The casts drop fractions: a size of 256.7 becomes 256.
    camera->targetTexture = RenderTexture::GetOrCreateNamed(
        j["name"].get<std::string>(), static_cast<int>(size.x), static_cast<int>(size.y));
    return true;
}

}  // namespace

bool ReadSetting(const Json& j, CameraClearFlags& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 3> Names = {"ColorAndDepth", "DepthOnly", "Nothing"};
    return ReadEnumByName(j, out, Names);
}

// The target texture needs its own reader because its value is an object or null rather than a
// plain field value.
SW_REGISTER_COMPONENT(Camera, Field("orthographic", &Camera::orthographic),
                      Field("fieldOfView", &Camera::fieldOfView),
                      Field("orthographicSize", &Camera::orthographicSize),
                      Field("nearClipPlane", &Camera::nearClipPlane),
                      Field("farClipPlane", &Camera::farClipPlane),
                      Field("backgroundColor", &Camera::backgroundColor),
                      Field("clearFlags", &Camera::clearFlags), Field("depth", &Camera::depth),
                      Field("rect", &Camera::rect), Field("shadows", &Camera::shadows),
                      Field("fog", &Camera::fog), LayerMaskField<Camera>("cullingMask", &Camera::cullingMask),
                      FieldInfo{"targetTexture", ReadTargetTexture});

// The first match in registry order wins when several cameras carry the tag. Handles can resolve
// to null, hence the check before use.
Camera* Camera::Main() {
    for (const auto& h : RenderRegistry::Global().cameras.Items()) {
        Camera* c = h.Get();
        if (c && c->IsActiveAndEnabled() && c->GetNode().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    RenderRegistry::Global().cameras.Add(this);
}
void Camera::OnDisable() {
    RenderRegistry::Global().cameras.Remove(this);
}
// Also runs after OnDisable and for a camera that was never enabled, so Remove has to accept one
// that is not listed.
Camera::~Camera() {
    RenderRegistry::Global().cameras.Remove(this);
}

glm::ivec2 Camera::TargetSize() const {
    if (targetTexture) return {targetTexture->Width(), targetTexture->Height()};
    return Screen::Size();
}

// Rounds the two edges, not the size, so adjoining views meet without a gap or overlap. On a
// target 801 wide, halves split at 400.5, which rounds to 401: the left view gets 401 pixels and
// the right one 400.
glm::vec4 Camera::PixelRect() const {
    glm::vec2 size(TargetSize());
    glm::vec2 lo = glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f);
    glm::vec2 hi = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f);
    // Whole pixels, as the GL viewport will be.
    glm::vec2 a = glm::round(lo * size);
    glm::vec2 b = glm::round(hi * size);
    return {a.x, a.y, std::max(0.0f, b.x - a.x), std::max(0.0f, b.y - a.y)};
}

// A rect of no height falls back to 1 to avoid dividing by zero.
float Camera::Aspect() const {
    glm::vec4 r = PixelRect();
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

// The inverse of the camera's pose: move the world by the negated position, then undo the
// rotation. The conjugate is the inverse only for a unit quaternion. The node's scale is not
// applied.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    // Keeps the near plane above zero and the far plane beyond it, as the matrices divide by their
    // difference and a perspective near of 0 would lose all depth.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        // The size is half the visible height: 5 with an aspect of 2 shows 20 x 10 units.
        float h = orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

// Holds the inputs of the view and projection matrices. Anything new that those matrices read must
// be added here, or ViewFrustum would return a stale result. The flag is needed because a size of
// 60 and a field of view of 60 look alike in the vector.
Camera::FrustumKey Camera::CurrentFrustumKey() const {
    return {GetTransform().Version(),
            glm::vec4(orthographic ? orthographicSize : fieldOfView, nearClipPlane, farClipPlane, Aspect()),
            orthographic};
}

// Rebuilds only when the key differs from the cached one. The reference points at the cache, so a
// later call can change what it shows.
const Frustum& Camera::ViewFrustum() const {
    const FrustumKey key = CurrentFrustumKey();
    if (!frustumKnown || !(key == frustumKey)) {
        frustum = Frustum(ViewProjectionMatrix());
        frustumKey = key;
        frustumKnown = true;
    }
    return frustum;
}

// In an 800 x 600 view at the origin, pixel (200, 150) gives (-0.5, 0.5). The minimum of one pixel
// avoids dividing by zero for an empty view.
glm::vec2 Camera::ScreenToNdc(const glm::vec2& pixel) const {
    glm::vec4 r = PixelRect();
    float w = std::max(r.z, 1.0f);
    float h = std::max(r.w, 1.0f);
    return {(pixel.x - r.x) / w * 2.0f - 1.0f, 1.0f - (pixel.y - r.y) / h * 2.0f};
}

// Behind a perspective camera w is negative, which mirrors x and y, so callers must check that z
// is positive before using the position.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    float viewDepth = (ViewMatrix() * glm::vec4(world, 1.0f)).z;
    float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    glm::vec4 r = PixelRect();
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (0.5f - ndc.y * 0.5f) * r.w, viewDepth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 ndc = ScreenToNdc(glm::vec2(screen));
    glm::mat4 proj = ProjectionMatrix();
    // Projects a point on the view axis at the wanted distance to find its NDC depth, which suits
    // both projections. With planes at 1 and 3, distance 2 gives 0.5 in perspective but 0 in
    // orthographic.
    glm::vec4 clip = proj * glm::vec4(0.0f, 0.0f, screen.z, 1.0f);
    float ndcZ = clip.z / clip.w;
    glm::vec4 world = glm::inverse(proj * ViewMatrix()) * glm::vec4(ndc, ndcZ, 1.0f);
    return glm::vec3(world) / world.w;
}

// Unprojects the pixel on the near and far planes and joins them. The origin therefore lies on the
// near plane, not at the camera, and orthographic rays come out parallel.
Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    glm::vec2 ndc = ScreenToNdc(pixel);
    glm::mat4 inv = glm::inverse(ViewProjectionMatrix());
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 nearPoint = glm::vec3(a) / a.w;
    glm::vec3 farPoint = glm::vec3(b) / b.w;
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

// (0, 0) is the view's top-left corner and (1, 1) its bottom-right; points outside the view are
// not clamped.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 s = WorldToScreenPoint(world);
    glm::vec4 r = PixelRect();
    return {(s.x - r.x) / std::max(r.z, 1.0f), (s.y - r.y) / std::max(r.w, 1.0f), s.z};
}

// Undoes WorldToViewportPoint by going through pixels, with z passed on as the view distance.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec4 r = PixelRect();
    return ScreenToWorldPoint({r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    glm::vec4 r = PixelRect();
    return ScreenPointToRay({r.x + viewport.x * r.z, r.y + viewport.y * r.w});
}

}  // namespace engine
