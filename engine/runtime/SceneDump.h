#pragma once
// The live scene as JSON: {"scene", "frame", "timeScale", "nodes": [...]},
// one entry per node, depth-first from the roots (kept ones included), with
// "path", "active" (in hierarchy), "position" (world), "components" (class
// names), for an active UI node "rect" (its screen rect in pixels, [x, y, w, h] from the
// top-left) and what inspectable components add.
#include <nlohmann/json.hpp>

namespace engine {

class Engine;

nlohmann::ordered_json DumpScene(Engine& engine);

}  // namespace engine
