#pragma once
// The live render components, kept by the components themselves (added on
// enable, removed on disable), so the renderer never walks the scene graph to
// find what to draw. Order is the order of enabling; it is stable, which keeps
// "the first main camera" and equal-key draw order repeatable.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Camera;
class MeshRenderer;
class TerrainRenderer;
class Light;
class RenderSettings;

// Add and Remove cost the same for ten entries or ten thousand: a removal
// leaves an empty slot (so the others keep their order) and the slots are
// closed up when the list is read, or when they outnumber the entries.
template <class T>
class LiveList {
public:
    void Add(T* item) {
        if (!item) return;
        auto [it, added] = slotOf.try_emplace(item, items.size());
        if (!added) {
            if (items[it->second].Is(item)) return;
            // A gone component left where this one now lives: its entry is not this one's.
            Clear(it->second);
            it->second = items.size();
        }
        items.emplace_back(item);
        addresses.push_back(item);
    }
    void Remove(const T* item) {
        auto it = slotOf.find(item);
        if (it == slotOf.end()) return;
        Clear(it->second);
        slotOf.erase(it);
        if (cleared * 2 > items.size()) Compact(false);
    }
    bool Contains(const T* item) const {
        auto it = slotOf.find(item);
        return it != slotOf.end() && items[it->second].Is(item);
    }
    // Drops entries whose component is gone without having been removed.
    void Prune() { Compact(true); }
    const std::vector<Handle<T>>& Items() const {
        if (cleared > 0) Compact(false);
        return items;
    }
    size_t Size() const { return items.size() - cleared; }

private:
    void Clear(size_t slot) const {
        items[slot].Reset();
        addresses[slot] = nullptr;
        ++cleared;
    }
    // Closes the empty slots up in order (and drops gone entries when asked).
    void Compact(bool dropGone) const {
        size_t out = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const T* address = addresses[i];
            if (!address) continue;
            if (dropGone && !items[i].Alive()) {
                slotOf.erase(address);
                continue;
            }
            if (out != i) {
                items[out] = std::move(items[i]);
                addresses[out] = address;
                slotOf[address] = out;
            }
            ++out;
        }
        items.resize(out);
        addresses.resize(out);
        cleared = 0;
    }

    // Reading the list closes it up, so what a reader sees is never an emptied slot.
    mutable std::vector<Handle<T>> items;
    mutable std::vector<const T*> addresses;  // null for an emptied slot
    mutable std::unordered_map<const T*, size_t> slotOf;
    mutable size_t cleared = 0;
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
