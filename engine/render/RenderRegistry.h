#pragma once
// The live render components, kept by the components themselves (added on
// enable, removed on disable), so the renderer never walks the scene graph to
// find what to draw. Order is the order of enabling; it is stable, which keeps
// "the first main camera" and equal-key draw order repeatable.
#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Camera;
class MeshRenderer;
class TerrainRenderer;
class Light;
class RenderSettings;

template <class T>
class LiveList {
public:
    void Add(T* item) {
        if (!Contains(item)) items.emplace_back(item);
    }
    void Remove(const T* item) {
        auto it = std::find_if(items.begin(), items.end(), [&](const Handle<T>& h) { return h.Is(item); });
        if (it != items.end()) items.erase(it);
    }
    bool Contains(const T* item) const {
        return std::any_of(items.begin(), items.end(), [&](const Handle<T>& h) { return h.Is(item); });
    }
    // Drops entries whose component is gone without having been removed.
    void Prune() {
        std::erase_if(items, [](const Handle<T>& h) { return !h.Alive(); });
    }
    const std::vector<Handle<T>>& Items() const { return items; }
    size_t Size() const { return items.size(); }

private:
    std::vector<Handle<T>> items;
};

struct RenderRegistry {
    LiveList<Camera> cameras;
    LiveList<MeshRenderer> meshes;
    LiveList<TerrainRenderer> terrains;
    LiveList<Light> lights;
    LiveList<RenderSettings> settings;

    static RenderRegistry& Global();
};

}  // namespace engine
