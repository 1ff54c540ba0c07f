/*
 * Keeps the list of enabled canvases, finds the root canvas of a node and fits a root overlay
 * canvas to the window. Creation ties the canvas to its node's RectTransform, which as a friend
 * can reach the placement methods. Enabling and disabling edit the shared list, and reading it
 * prunes dead handles first.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/EnumSetting.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

std::vector<Handle<Canvas>>& LiveCanvases() {
    static std::vector<Handle<Canvas>> list;
    return list;
}

}  // namespace

bool ReadSetting(const Json& j, RenderMode& out, const SettingContext&) {
    // Must stay in the order of the RenderMode enumerators, since only the position ties a name to
    // its value.
    static constexpr std::array<std::string_view, 2> Names = {"ScreenSpaceOverlay", "WorldSpace"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT(Canvas, Field("renderMode", &Canvas::renderMode),
                      Field("sortingOrder", &Canvas::sortingOrder), Field("faceCamera", &Canvas::faceCamera));

void Canvas::OnCreate() {
    EnsureRectTransform(GetNode()).drivingCanvas = this;
}

void Canvas::OnEnable() {
    auto& list = LiveCanvases();
    std::erase_if(list, [](const Handle<Canvas>& h) { return !h.Alive(); });
    // Enabling a canvas that is already listed keeps its place and adds no duplicate.
    if (std::none_of(list.begin(), list.end(), [this](const Handle<Canvas>& h) { return h.Is(this); })) {
        list.emplace_back(this);
    }
}

void Canvas::OnDisable() {
    std::erase_if(LiveCanvases(), [this](const Handle<Canvas>& h) { return !h.Alive() || h.Is(this); });
}

// Returns the shared list itself: enabling or disabling a canvas while looping over it invalidates
// the iterators.
const std::vector<Handle<Canvas>>& Canvas::Live() {
    auto& list = LiveCanvases();
    std::erase_if(list, [](const Handle<Canvas>& h) { return !h.Alive(); });
    return list;
}

Canvas* Canvas::RootOf(const Node& node) {
    Canvas* root = nullptr;
    for (const Node* n = &node; n; n = n->Parent()) {
        // Overwritten on the way up, so the topmost enabled canvas wins. With a disabled outer
        // canvas, the next enabled one below it becomes the root.
        if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    }
    return root;
}

bool Canvas::IsRoot() const {
    // False for a disabled canvas, since RootOf skips it; such a canvas does not drive its
    // placement either.
    return RootOf(GetNode()) == this;
}

bool Canvas::DrivesPlacement() const {
    return renderMode == RenderMode::ScreenSpaceOverlay && IsRoot();
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1.0f;
    return scaler->ScaleFor(glm::vec2(Screen::Size()));
}

Camera* Canvas::WorldCamera() const {
    return Camera::Main();
}

// Size is in canvas units, position in pixels. For a 1920 by 1080 screen and a factor of 2, the
// size is 960 by 540, the centre (960, 540), and the scale of 2 brings the rect back to the full
// screen.
void Canvas::Place(RectTransform& rt) {
    const glm::vec2 screen(Screen::Size());
    const float scale = ScaleFactor();
    rt.anchorMin = glm::vec2(0.0f);
    rt.anchorMax = glm::vec2(0.0f);
    rt.pivot = glm::vec2(0.5f);
    rt.sizeDelta = screen / scale;
    rt.anchoredPosition = screen * 0.5f;

    Transform& t = GetTransform();
    const glm::vec3 position(screen * 0.5f, 0.0f);
    if (const Node* parent = GetNode().Parent()) {
        const glm::vec3 parentScale = parent->transform.LossyScale();
        // Cancels the parent's scale: a factor of 1 under a parent scaled by 2 gives 0.5. The
        // lower bound avoids dividing by zero under a parent scaled to 0.
        const glm::vec3 local = glm::vec3(scale) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
        // Written only when different, so placing a canvas that already fits leaves its transform
        // untouched.
        if (t.Position() != position) t.SetPosition(position);
        if (t.Rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
        if (t.LocalScale() != local) t.SetLocalScale(local);
    } else {
        if (t.LocalPosition() != position) t.SetLocalPosition(position);
        if (t.LocalRotation() != glm::quat(1, 0, 0, 0)) t.SetLocalRotation(glm::quat(1, 0, 0, 0));
        if (t.LocalScale() != glm::vec3(scale)) t.SetLocalScale(glm::vec3(scale));
    }
}

}  // namespace engine::ui
