/*
 * Maps layer names to numbers and masks through one constant table, in which a name's position is
 * its layer number. Both lookups read that table, and masks are built on the lookup by name.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {

// Fixed for the whole project; scene data refers to layers by these names.
// clang-format off
constexpr std::array<std::string_view, Layers::Count> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "Player", "Water", "UI", "Enemy", "Ground",
    "Food",    "Decoration",    "Camera",         "",       "",      "",   "",      "",
    "",        "",              "",               "",       "",      "",   "",      "",
    "",        "",              "",               "",       "",      "",   "",      ""};
// clang-format on

}  // namespace

const std::array<std::string_view, Layers::Count>& Layers::Names() {
    return kNames;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, 11.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i) {
        if (kNames[i] == name) return i;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return "";
    return kNames[layer];
}

// An unknown name gives -1, for which Bit returns 0, so it adds nothing. "Player" and "Food" give
// bits 3 and 8, 0x108.
LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (auto name : names)
        mask |= Bit(NameToLayer(name));
    return mask;
}

}  // namespace engine
