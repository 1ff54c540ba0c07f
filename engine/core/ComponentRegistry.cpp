/*
 * Keeps component classes in two maps, name to full description and C++ type to name, and applies
 * JSON settings to components through them. Lookup by type goes through the name map, so Add fills
 * both together. Configure resolves each settings key with FindField, which climbs from a class to
 * its registered bases.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    // Built on first use, because registrations run from static initialisers in other .cpp files,
    // whose order is not fixed.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentType type) {
    nameOfType[type.type] = type.name;
    std::string name = type.name;
    // A later class with the same name replaces the earlier description.
    byName[name] = std::move(type);
}

void ComponentRegistry::SetTickFlags(Component& c, uint8_t flags) {
    c.tickFlags = flags;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = nameOfType.find(type);
    return it == nameOfType.end() ? nullptr : Find(it->second);
}

std::string ComponentRegistry::NameOf(const Component& component) const {
    return NameOf(typeid(component));
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    auto it = nameOfType.find(type);
    if (it != nameOfType.end()) return it->second;
    int status = 0;
    // __cxa_demangle returns malloc memory, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drops the namespaces: "engine::ui::Panel" becomes "Panel".
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : byName)
        names.push_back(name);
    return names;
}

const FieldInfo* ComponentRegistry::FindField(const ComponentType& type, std::string_view field) const {
    // The class's own fields come first, so they hide base fields of the same name. Bases are
    // found by name at lookup time, so registration order does not matter.
    for (const ComponentType* t = &type; t;) {
        for (const auto& f : t->fields) {
            if (f.name == field) return &f;
        }
        t = t->baseName.empty() ? nullptr : Find(t->baseName);
    }
    return nullptr;
}

void ComponentRegistry::Configure(Component& component, const ComponentType& type, const Json& settings,
                                  const SettingContext& ctx) const {
    if (!settings.is_object()) return;
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "enabled") {
            if (it->is_boolean()) component.SetEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* field = FindField(type, key);
        if (!field) {
            ctx.Warn(type.name + " has no setting \"" + key + "\"");
            continue;
        }
        bool ok = false;
        try {
            // A reader that throws counts as a wrong kind: the key is logged and the remaining
            // keys still apply.
            ok = field->read(component, *it, ctx);
        } catch (const std::exception& e) {
            ok = false;
        }
        if (!ok) ctx.Warn(type.name + "." + key + " has a value of the wrong kind: " + it->dump());
    }
}

}  // namespace engine
