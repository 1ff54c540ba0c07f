#pragma once
// The script actions the engine itself knows: pointer, key and axis input, UI presses by node path,
// and quit. Each checks its arguments when the script loads and acts through the input system,
// as a device would.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/Script.h"

namespace engine {

class Engine;
class InputSystem;

// Pointer releases of "click" lines, due at the start of a frame.
using PendingReleases = std::vector<std::pair<int64_t, glm::vec2>>;

// The actions keep these references: all must outlive them.
void AddEngineActions(ScriptActions& actions, Engine& engine, InputSystem& input, PendingReleases& releases);

}  // namespace engine
