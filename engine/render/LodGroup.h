#pragma once
// LodGroup: switches the parts of a model between levels of detail by their distance from the main
// camera. Parts named "X", "X_Lod1", "X_Lod2", ... under this node are the levels of one object
// (a tile of forest); exactly one of them draws: level k from distances[k - 1] on, measured from
// the eye to the nearest point of the full part's bounds and stretched by the quality's detail
// distance. Every camera and the shadow map see the level chosen for the main camera.
//
// Scene data: {"type": "LodGroup", "distances": [150, 380]}.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class MeshRenderer;

class LodGroup : public Component {
public:
    std::vector<float> distances;  // where levels 1, 2, ... begin, rising

    // The parts exist by now: a model places them at creation.
    void Start() override;
    // Before the frame is drawn (the renderer draws after every late tick).
    void LateUpdate() override;

    // The level for a distance; current is the level shown, which keeps a margin before switching
    // back so an object on a boundary does not flicker.
    static int LevelFor(const std::vector<float>& distances, float distance, int current);
    int Groups() const { return static_cast<int>(groups.size()); }

private:
    struct Group {
        std::vector<Handle<MeshRenderer>> levels;  // level 0 first; a missing level is empty
        int shown = -1;
    };
    std::vector<Group> groups;
};

}  // namespace engine
