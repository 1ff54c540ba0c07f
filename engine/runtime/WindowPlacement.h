#pragma once
// Where the desktop window was and how large it was, kept in the preference
// store between runs, and the check that a stored place is still on a display
// (a monitor may have gone since).
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class PreferenceStore;

inline constexpr std::string_view WindowXKey = "WindowX";
inline constexpr std::string_view WindowYKey = "WindowY";
inline constexpr std::string_view WindowWidthKey = "WindowWidth";
inline constexpr std::string_view WindowHeightKey = "WindowHeight";

struct WindowPlacement {
    std::optional<glm::ivec2> position;  // top-left of the client area in desktop pixels
    std::optional<glm::ivec2> size;
};

// A display's bounds in desktop pixels: x, y, width, height.
using DisplayBounds = glm::ivec4;

// What the store holds; a size outside 16..8192 counts as none.
WindowPlacement LoadWindowPlacement(const PreferenceStore& store);
// Values only: the runtime saves the store at quit.
void StoreWindowPosition(PreferenceStore& store, glm::ivec2 position);
void StoreWindowSize(PreferenceStore& store, glm::ivec2 size);

// A stored size held within a display's usable area (the desktop less its task bars): a window
// larger than the screen shows nothing more and costs every frame dearly.
glm::ivec2 LimitToArea(glm::ivec2 size, const DisplayBounds& usable);

// Whether a window there could still be grabbed: its top strip (where the title
// bar sits) overlaps some display by a useful piece.
bool ReachableOnDisplays(glm::ivec2 position, glm::ivec2 size, const std::vector<DisplayBounds>& displays);

}  // namespace engine
