#pragma once
// Which pairs of layers collide. By default every pair does; data lists the
// pairs that do not:
//
//   {"ignore": [["Player", "Decoration"], ["UI", "*"]]}
//
// "*" stands for every layer. The matrix applies to contacts, triggers and
// character controller moves alike; ray casts select layers by mask instead.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"

namespace engine {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { Reset(); }

    bool Collide(int a, int b) const;
    // The layers that collide with this one.
    LayerMask Row(int layer) const;
    void Set(int a, int b, bool collide);
    void Reset();

    // Replaces the matrix with the data's; unknown layer names and malformed
    // entries are logged and skipped. False when the data is not an object.
    bool Load(const nlohmann::json& data, const std::string& source);

    bool operator==(const LayerCollisionMatrix&) const = default;

private:
    std::array<LayerMask, Layers::Count> rows{};
};

}  // namespace engine
