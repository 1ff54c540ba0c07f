#pragma once
// The registry of component classes: name, factory and settings fields, so
// that templates can attach components by name and set their fields. A class
// registers itself in its .cpp file:
//
//   SW_REGISTER_COMPONENT(EnemyManager,
//       engine::Field("enemyType", &EnemyManager::enemyType),
//       engine::Field("sightRange", &EnemyManager::sightRange));
//
// A class with a registered base ("BasePanel") can name it with
// SW_REGISTER_COMPONENT_WITH_BASE; the base's fields then apply as well.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Settings.h"

namespace engine {

struct FieldInfo {
    std::string name;
    // False when the JSON value has the wrong kind.
    std::function<bool(Component&, const Json&, const SettingContext&)> read;
};

template <class T, class M>
FieldInfo Field(std::string name, M T::*member) {
    return FieldInfo{std::move(name), [member](Component& c, const Json& j, const SettingContext& ctx) {
                         T* object = dynamic_cast<T*>(&c);
                         if (!object) return false;
                         return ReadSetting(j, object->*member, ctx);
                     }};
}

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
    std::vector<FieldInfo> fields;
    std::string baseName;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    template <class T>
    void Register(std::string name, std::vector<FieldInfo> fields, std::string baseName = "") {
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            type.create = [] {
                auto c = std::make_unique<T>();
                SetTickFlags(*c, detail::TickFlagsOf<T>());
                return std::unique_ptr<Component>(std::move(c));
            };
        }
        type.fields = std::move(fields);
        type.baseName = std::move(baseName);
        Add(std::move(type));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The registered name of the component's class, or its C++ name.
    std::string NameOf(const Component& component) const;
    std::string NameOf(std::type_index type) const;
    // Applies "enabled" and every known field of the settings object; unknown
    // keys and wrong kinds are logged.
    void Configure(Component& component, const ComponentType& type, const Json& settings,
                   const SettingContext& ctx) const;
    std::vector<std::string> Names() const;

private:
    void Add(ComponentType type);
    static void SetTickFlags(Component& c, uint8_t flags);
    const FieldInfo* FindField(const ComponentType& type, std::string_view field) const;

    std::map<std::string, ComponentType, std::less<>> byName;
    std::map<std::type_index, std::string> nameOfType;
};

template <class T>
struct ComponentRegistration {
    ComponentRegistration(std::string name, std::vector<FieldInfo> fields, std::string baseName = "") {
        ComponentRegistry::Global().Register<T>(std::move(name), std::move(fields), std::move(baseName));
    }
};

}  // namespace engine

#define SW_REGISTER_COMPONENT(Type, ...) \
    static const ::engine::ComponentRegistration<Type> swComponentRegistration_##Type(#Type, {__VA_ARGS__})
#define SW_REGISTER_COMPONENT_WITH_BASE(Type, Base, ...)                                                    \
    static const ::engine::ComponentRegistration<Type> swComponentRegistration_##Type(#Type, {__VA_ARGS__}, \
                                                                                      #Base)
