/*
 * Walks the world's nodes once, builds a JSON entry for each and puts the finished array after the
 * scene name, frame and time scale. Positions and rects go through Round, and ordered_json keeps
 * keys in insertion order, which helps when two dumps are compared as text.
 */
#include "engine/runtime/SceneDump.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Inspectable.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/UIGeometry.h"

namespace engine {
namespace {

// Rounded so that float noise does not make two equal runs differ.
double Round(float v) {
    // Widened to double before rounding to four decimals: 0.1f is about 0.1000000015 and comes out
    // as 0.1.
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

}  // namespace

nlohmann::ordered_json DumpScene(Engine& engine) {
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (Node* n : engine.world.AllNodes()) {
        nlohmann::ordered_json entry;
        entry["path"] = n->Path();
        entry["active"] = n->ActiveInHierarchy();
        glm::vec3 p = n->transform.Position();
        entry["position"] = {Round(p.x), Round(p.y), Round(p.z)};
        nlohmann::ordered_json components = nlohmann::ordered_json::array();
        for (const auto& c : n->Components()) {
            // A component being destroyed can still be in the list; it is neither named nor
            // inspected.
            if (c->IsDestroying()) continue;
            components.push_back(c->TypeName());
            if (auto* inspectable = dynamic_cast<const Inspectable*>(c.get())) {
                nlohmann::json extra = nlohmann::json::object();
                inspectable->Inspect(extra);
                // The extra keys land directly in the node's entry, not under the component. When
                // two components use the same key the later one wins, and "components" and "rect"
                // are written afterwards, over any extra of that name.
                for (auto it = extra.begin(); it != extra.end(); ++it)
                    entry[it.key()] = *it;
            }
        }
        entry["components"] = std::move(components);
        // Where a player sees it: screenshot pixels, for checks of overlap and of the screen's edges.
        if (n->ActiveInHierarchy()) {
            // The key is left out, not set to null, when there is no screen rect.
            if (auto r = ui::ScreenRectOf(*n))
                entry["rect"] = {Round(r->x), Round(r->y), Round(r->width), Round(r->height)};
        }
        nodes.push_back(std::move(entry));
    }
    nlohmann::ordered_json dump;
    dump["scene"] = engine.scenes.ActiveScene();
    dump["frame"] = engine.time.FrameCount();
    dump["timeScale"] = engine.time.TimeScale();
    dump["nodes"] = std::move(nodes);
    return dump;
}

}  // namespace engine
