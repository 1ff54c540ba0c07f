/*
 * Reads and writes the window's placement in the preference store and fits a stored one to the
 * displays present now. Position and size are loaded independently, so either can be missing. In
 * DisplayBounds z is the width and w the height.
 */
#include "engine/runtime/WindowPlacement.h"

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

constexpr int MinSide = 16;
constexpr int MaxSide = 8192;
// A piece of title bar this large can be taken with the mouse.
constexpr int GrabWidth = 64;
constexpr int GrabHeight = 16;
constexpr int TopStrip = 32;

}  // namespace

WindowPlacement LoadWindowPlacement(const PreferenceStore& store) {
    WindowPlacement p;
    // Half a position is no use, so both keys must exist. The values are not checked here;
    // ReachableOnDisplays judges them.
    if (store.HasKey(WindowXKey) && store.HasKey(WindowYKey)) {
        p.position = glm::ivec2(store.GetInt(WindowXKey), store.GetInt(WindowYKey));
    }
    const int w = store.GetInt(WindowWidthKey), h = store.GetInt(WindowHeightKey);
    if (w >= MinSide && h >= MinSide && w <= MaxSide && h <= MaxSide) p.size = glm::ivec2(w, h);
    return p;
}

void StoreWindowPosition(PreferenceStore& store, glm::ivec2 position) {
    store.SetInt(WindowXKey, position.x);
    store.SetInt(WindowYKey, position.y);
}

void StoreWindowSize(PreferenceStore& store, glm::ivec2 size) {
    store.SetInt(WindowWidthKey, size.x);
    store.SetInt(WindowHeightKey, size.y);
}

glm::ivec2 LimitToArea(glm::ivec2 size, const DisplayBounds& usable) {
    // Also keeps std::clamp defined, which needs an upper bound no smaller than the lower one.
    if (usable.z < MinSide || usable.w < MinSide) return size;  // no area worth the name: unknown
    return {std::clamp(size.x, MinSide, usable.z), std::clamp(size.y, MinSide, usable.w)};
}

bool ReachableOnDisplays(glm::ivec2 position, glm::ivec2 size, const std::vector<DisplayBounds>& displays) {
    // 64-bit: stored values may be anything.
    const int64_t left = position.x, top = position.y;
    const int64_t right = left + std::max(size.x, 0), bottom = top + std::min(std::max(size.y, 0), TopStrip);
    return std::any_of(displays.begin(), displays.end(), [&](const DisplayBounds& d) {
        // On a display 1920 wide at x = 0, a window 1280 wide at x = 1900 overlaps by 20 and
        // fails; at x = 1800 it overlaps by 120 and passes. No overlap gives zero or less. One
        // display must hold the whole piece, as overlaps are not added up.
        const int64_t w = std::min<int64_t>(right, int64_t{d.x} + d.z) - std::max<int64_t>(left, d.x);
        const int64_t h = std::min<int64_t>(bottom, int64_t{d.y} + d.w) - std::max<int64_t>(top, d.y);
        return w >= GrabWidth && h >= GrabHeight;
    });
}

}  // namespace engine
