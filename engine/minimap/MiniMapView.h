#pragma once
// MiniMapView: the round minimap in the UI. It shows the picture of the
// MiniMap with the same texture name inside the circle inscribed in its rect,
// then every live MiniMapMarker over it at its place (the followed node in the
// middle); markers not wholly inside the circle are left out. North is up.
//
// Settings: "map" (the MiniMap's texture name), "color" (tint of the picture).
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::minimap {

class MiniMapMarker;

class MiniMapView final : public ui::Graphic {
public:
    std::string map = "MiniMap";

    // Whether an enabled view on an active node shows this map.
    static bool Showing(const std::string& mapName);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    ~MiniMapView() override;
    void Draw(ui::DrawContext& context) override;

private:
    std::vector<MiniMapMarker*> markers;
};

}  // namespace engine::minimap
