/*
 * Keeps one process-wide table of layer names and answers lookups in both directions from it.
 * Loading restores the engine's own names, then adds the data's entries one by one, each checked
 * against those already accepted. The names are strings with a parallel array of views that the
 * lookups read, so the views must be rebuilt after a change to the strings. A view handed out
 * points into the table and holds only until the next Load or Reset.
 */
#include "engine/core/Layers.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// The layers the engine itself refers to; every other name comes with the game's data.
constexpr std::array<std::pair<int, std::string_view>, 4> EngineLayers = {
    {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {5, "UI"}}};

// The views point into this object's own strings, so a copied table would still refer to the
// original; it is built in place and handed out by reference.
struct Table {
    std::array<std::string, Layers::Count> names;
    std::array<std::string_view, Layers::Count> views;

    Table() { Reset(); }
    void Reset() {
        names = {};
        for (const auto& [layer, name] : EngineLayers)
            names[layer] = name;
        Refresh();
    }
    void Refresh() {
        for (int i = 0; i < Layers::Count; ++i)
            views[i] = names[i];
    }
};

Table& Current() {
    static Table table;
    return table;
}

bool IsEngineLayer(int layer) {
    for (const auto& entry : EngineLayers) {
        if (entry.first == layer) return true;
    }
    return false;
}

// The whole key must be consumed and in range: "7" gives 7, while "", "7a", "-1" and "32" give
// nothing.
std::optional<int> ParseIndex(const std::string& key) {
    int value = -1;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size() || value < 0 || value >= Layers::Count)
        return std::nullopt;
    return value;
}

}  // namespace

const std::array<std::string_view, Layers::Count>& Layers::Names() {
    return Current().views;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty views, so without this check an empty name would match the first
    // of them, which is layer 3 when only the engine's names are set.
    if (name.empty()) return -1;
    const auto& names = Current().views;
    for (int i = 0; i < Count; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return "";
    return Current().views[layer];
}

// An unknown name adds no bit, because NameToLayer gives -1 and Bit turns that into 0. {"Default",
// "UI"} gives 1 | 32 = 33.
LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (auto name : names)
        mask |= Bit(NameToLayer(name));
    return mask;
}

void Layers::Reset() {
    Current().Reset();
}

bool Layers::Load(const nlohmann::json& data, std::string_view source) {
    Table& table = Current();
    table.Reset();
    const std::string where(source);
    if (!data.is_object() || !data.contains("names") || !data["names"].is_object()) {
        Log::Warning(where + ": a layer table is an object with \"names\"");
        return false;
    }
    for (const auto& [key, value] : data["names"].items()) {
        const auto layer = ParseIndex(key);
        if (!layer) {
            Log::Warning(where + ": layer \"" + key + "\" is not a layer number 0.." +
                         std::to_string(Count - 1));
            continue;
        }
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            Log::Warning(where + ": layer " + key + " needs a name");
            continue;
        }
        const auto& name = value.get_ref<const std::string&>();
        if (IsEngineLayer(*layer)) {
            Log::Warning(where + ": layer " + key + " is the engine's \"" + table.names[*layer] + "\"");
            continue;
        }
        // The first entry to claim a layer or a name keeps it. Different keys can mean the same
        // layer, such as "3" and "03", so the slot is checked as well as the name.
        if (NameToLayer(name) >= 0 || !table.names[*layer].empty()) {
            Log::Warning(where + ": layer " + key + " \"" + name + "\" repeats a layer or a name");
            continue;
        }
        table.names[*layer] = name;
        // NameToLayer reads the views, so they must be current before the next entry is checked
        // for a repeated name.
        table.Refresh();
    }
    return true;
}

void Layers::LoadFrom(Resources& resources) {
    if (!resources.Resolve(TableResource, {".json"})) return;
    if (auto data = resources.LoadJson(TableResource)) Load(*data, TableResource);
}

}  // namespace engine
