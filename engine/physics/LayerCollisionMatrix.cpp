/*
 * Keeps one bit mask per layer saying which layers it collides with, and fills the masks from
 * JSON. Loading turns every pair on, then clears the pairs listed under "ignore", where each side
 * is a layer name, an integer index or the wildcard. Single pairs are written through Set, which
 * keeps both rows of a pair equal, so Collide gives the same answer in either order.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

bool LayerCollisionMatrix::Collide(int a, int b) const {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return false;
    return (rows[a] & Layers::Bit(b)) != 0;
}

LayerMask LayerCollisionMatrix::Row(int layer) const {
    return layer >= 0 && layer < Layers::Count ? rows[layer] : 0u;
}

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return;
    // Symmetric by construction: a pair is one entry for both layers.
    if (collide) {
        rows[a] |= Layers::Bit(b);
        rows[b] |= Layers::Bit(a);
    } else {
        rows[a] &= ~Layers::Bit(b);
        rows[b] &= ~Layers::Bit(a);
    }
}

void LayerCollisionMatrix::Reset() {
    rows.fill(Layers::All);
}

namespace {

// -2 for "*", -1 for an unknown name.
int ParseLayer(const nlohmann::json& j) {
    // An index must lie in 0 to Count - 1, so a negative number in the data ends as -1 and cannot
    // pass for the -2 wildcard.
    if (j.is_number_integer()) {
        auto layer = JsonInteger<int>(j);
        return layer && *layer >= 0 && *layer < Layers::Count ? *layer : -1;
    }
    if (!j.is_string()) return -1;
    const auto& name = j.get_ref<const std::string&>();
    if (name == "*") return -2;
    return Layers::NameToLayer(name);
}

}  // namespace

bool LayerCollisionMatrix::Load(const nlohmann::json& data, const std::string& source) {
    // The reset comes before the checks, so a failed load leaves every pair colliding rather than
    // keeping the previous matrix.
    Reset();
    if (!data.is_object()) {
        Log::Error(source + ": the layer collision matrix is not an object");
        return false;
    }
    auto it = data.find("ignore");
    if (it == data.end()) return true;
    if (!it->is_array()) {
        Log::Error(source + ": \"ignore\" is not a list of layer pairs");
        return false;
    }
    for (const auto& pair : *it) {
        if (!pair.is_array() || pair.size() != 2) {
            Log::Warning(source + ": skipping malformed layer pair " + pair.dump());
            continue;
        }
        int a = ParseLayer(pair[0]);
        int b = ParseLayer(pair[1]);
        if (a == -1 || b == -1) {
            Log::Warning(source + ": skipping layer pair with an unknown layer " + pair.dump());
            continue;
        }
        // A -2 matches every index on its side, so a name paired with the wildcard clears one
        // whole row and, through Set, the matching column.
        for (int i = 0; i < Layers::Count; ++i) {
            if (a != -2 && a != i) continue;
            for (int k = 0; k < Layers::Count; ++k) {
                if (b == -2 || b == k) Set(i, k, false);
            }
        }
    }
    return true;
}

}  // namespace engine
