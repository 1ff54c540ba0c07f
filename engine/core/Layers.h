#pragma once
// The table of layer names. A node is on one layer; masks select layers for
// ray casts, collisions and cameras. The engine names the layers it knows of
// itself; a game names the rest in "Physics/Layers", which the engine reads
// from its resources when it is created (as physics reads its layer matrix):
//
//   {"names": {"3": "Player", "4": "Water"}}
//
// The table is process-wide; resources without one keep the names in use.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Resources;

using LayerMask = uint32_t;

struct Layers {
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr LayerMask All = 0xffffffffu;
    static constexpr const char* TableResource = "Physics/Layers";

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string_view LayerToName(int layer);
    static LayerMask Mask(std::initializer_list<std::string_view> names);
    static LayerMask Bit(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
    static const std::array<std::string_view, Count>& Names();

    // Back to the engine's own names. Then the data's names are added; an entry
    // that is malformed, takes an engine layer or repeats a name is logged and
    // skipped. False when the data is not an object with "names".
    static bool Load(const nlohmann::json& data, std::string_view source);
    // Load of TableResource when the resources hold it.
    static void LoadFrom(Resources& resources);
    static void Reset();
};

}  // namespace engine
