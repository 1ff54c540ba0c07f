#include "engine/runtime/WindowPlacement.h"

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;
// A piece of title bar this large can be taken with the mouse.
constexpr int kGrabWidth = 64;
constexpr int kGrabHeight = 16;
constexpr int kTopStrip = 32;

}  // namespace

WindowPlacement LoadWindowPlacement(const PreferenceStore& store) {
    WindowPlacement p;
    if (store.HasKey(kWindowXKey) && store.HasKey(kWindowYKey)) {
        p.position = glm::ivec2(store.GetInt(kWindowXKey), store.GetInt(kWindowYKey));
    }
    const int w = store.GetInt(kWindowWidthKey), h = store.GetInt(kWindowHeightKey);
    if (w >= kMinSide && h >= kMinSide && w <= kMaxSide && h <= kMaxSide) p.size = glm::ivec2(w, h);
    return p;
}

void StoreWindowPosition(PreferenceStore& store, glm::ivec2 position) {
    store.SetInt(kWindowXKey, position.x);
    store.SetInt(kWindowYKey, position.y);
}

void StoreWindowSize(PreferenceStore& store, glm::ivec2 size) {
    store.SetInt(kWindowWidthKey, size.x);
    store.SetInt(kWindowHeightKey, size.y);
}

glm::ivec2 LimitToArea(glm::ivec2 size, const DisplayBounds& usable) {
    if (usable.z < kMinSide || usable.w < kMinSide) return size;  // no area worth the name: unknown
    return {std::clamp(size.x, kMinSide, usable.z), std::clamp(size.y, kMinSide, usable.w)};
}

bool ReachableOnDisplays(glm::ivec2 position, glm::ivec2 size, const std::vector<DisplayBounds>& displays) {
    // 64-bit: stored values may be anything.
    const int64_t left = position.x, top = position.y;
    const int64_t right = left + std::max(size.x, 0), bottom = top + std::min(std::max(size.y, 0), kTopStrip);
    return std::any_of(displays.begin(), displays.end(), [&](const DisplayBounds& d) {
        const int64_t w = std::min<int64_t>(right, int64_t{d.x} + d.z) - std::max<int64_t>(left, d.x);
        const int64_t h = std::min<int64_t>(bottom, int64_t{d.y} + d.w) - std::max<int64_t>(top, d.y);
        return w >= kGrabWidth && h >= kGrabHeight;
    });
}

}  // namespace engine
