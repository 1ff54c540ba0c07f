/*
 * Keeps the list of enabled markers and hands it out sorted for drawing. OnEnable adds a marker,
 * and OnDisable and the destructor remove it. Live fills the caller's vector with raw pointers,
 * which do not keep a marker alive, so fetch them afresh for each drawing.
 */
#include "engine/minimap/MiniMapMarker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/EnumSetting.h"
#include "engine/render/RenderRegistry.h"

namespace engine::minimap {
namespace {

LiveList<MiniMapMarker>& Registry() {
    static LiveList<MiniMapMarker> list;
    return list;
}

}  // namespace

bool ReadSetting(const Json& j, MarkerShape& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 4> Names = {"Dot", "Diamond", "Arrow", "Triangle"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT(MiniMapMarker, Field("shape", &MiniMapMarker::shape),
                      Field("color", &MiniMapMarker::color), Field("size", &MiniMapMarker::size),
                      Field("order", &MiniMapMarker::order));

float MiniMapMarker::Heading() const {
    const glm::vec3 f = GetTransform().Forward();
    // A forward pointing straight up or down has no direction on the ground and reads as north.
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0.0f;
    // x before z makes the angle run clockwise from +z: a forward of (1, 0, 0) gives 90.
    return glm::degrees(std::atan2(f.x, f.z));
}

void MiniMapMarker::Live(std::vector<MiniMapMarker*>& out) {
    auto& registry = Registry();
    registry.Prune();
    out.clear();
    for (const auto& h : registry.Items()) {
        if (MiniMapMarker* m = h.Get()) out.push_back(m);
    }
    // Stable, so overlapping markers of equal order do not swap places between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](const MiniMapMarker* a, const MiniMapMarker* b) { return a->order < b->order; });
}

void MiniMapMarker::OnEnable() {
    Registry().Add(this);
}
void MiniMapMarker::OnDisable() {
    Registry().Remove(this);
}
MiniMapMarker::~MiniMapMarker() {
    Registry().Remove(this);
}

}  // namespace engine::minimap
