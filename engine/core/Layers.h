#pragma once
// The fixed table of layer names. A node is on one layer; masks select layers
// for ray casts, collisions and cameras.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

struct Layers {
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr LayerMask All = 0xffffffffu;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string_view LayerToName(int layer);
    static LayerMask Mask(std::initializer_list<std::string_view> names);
    static LayerMask Bit(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
    static const std::array<std::string_view, Count>& Names();
};

}  // namespace engine
