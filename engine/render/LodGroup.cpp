#include "engine/render/LodGroup.h"

#include <algorithm>
#include <map>

#include <glm/glm.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualityLevel.h"

namespace engine {
namespace {

constexpr std::string_view LevelMark = "_Lod";
// A level comes back only this far inside its boundary.
constexpr float SwitchBackMargin = 0.95f;

// "Tile_3_4_Lod2" is level 2 of "Tile_3_4"; a name without the mark is level 0.
int SplitLevel(const std::string& name, std::string& base) {
    const size_t at = name.rfind(LevelMark);
    if (at == std::string::npos || at + LevelMark.size() >= name.size()) {
        base = name;
        return 0;
    }
    int level = 0;
    for (size_t i = at + LevelMark.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            base = name;
            return 0;
        }
        level = std::min(level * 10 + (name[i] - '0'), 99);
    }
    base = name.substr(0, at);
    return level;
}

}  // namespace

SW_REGISTER_COMPONENT(LodGroup, Field("distances", &LodGroup::distances));

int LodGroup::LevelFor(const std::vector<float>& distances, float distance, int current) {
    int level = 0;
    for (size_t k = 0; k < distances.size(); ++k) {
        float boundary = distances[k];
        // Going back to a finer level waits until the object is well inside its boundary.
        if (current > static_cast<int>(k)) boundary *= SwitchBackMargin;
        if (distance >= boundary) level = static_cast<int>(k) + 1;
    }
    return level;
}

void LodGroup::Start() {
    groups.clear();
    std::map<std::string, size_t> byBase;
    for (size_t i = 0; i < GetNode().ChildCount(); ++i) {
        Node* child = GetNode().Child(i);
        auto* renderer = child->GetComponent<MeshRenderer>();
        if (!renderer) continue;
        std::string base;
        const int level = SplitLevel(child->Name(), base);
        auto [it, added] = byBase.emplace(base, groups.size());
        if (added) groups.emplace_back();
        Group& g = groups[it->second];
        if (g.levels.size() <= static_cast<size_t>(level)) g.levels.resize(static_cast<size_t>(level) + 1);
        g.levels[static_cast<size_t>(level)] = Handle<MeshRenderer>(renderer);
    }
    LateUpdate();
}

void LodGroup::LateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const glm::vec3 eye = camera->GetTransform().Position();
    // Nearer levels at a lower quality: the distance grows instead of every boundary shrinking.
    const float stretch = 1.0f / std::max(CurrentQualitySettings().detailDistanceScale, 1e-3f);
    for (Group& g : groups) {
        // Distances are the full part's: it covers every level's shape.
        MeshRenderer* full = g.levels.empty() ? nullptr : g.levels[0].Get();
        if (!full) continue;
        const Bounds& b = full->WorldBounds();
        const float distance = glm::length(glm::clamp(eye, b.min, b.max) - eye) * stretch;
        int level = LevelFor(distances, distance, g.shown);
        // A level the model lacks falls back to the nearest coarser one, else the finest there is.
        while (level > 0 && (static_cast<size_t>(level) >= g.levels.size() || !g.levels[level].Get()))
            --level;
        if (level == g.shown) continue;
        for (size_t k = 0; k < g.levels.size(); ++k) {
            if (MeshRenderer* r = g.levels[k].Get()) r->SetEnabled(static_cast<int>(k) == level);
        }
        g.shown = level;
    }
}

}  // namespace engine
