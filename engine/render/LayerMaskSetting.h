#pragma once
// Layer masks in settings: a list of layer names (["Default", "Enemy"]),
// "Everything", "Nothing", or the raw integer mask.
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Settings.h"

namespace engine {

bool ReadLayerMask(const Json& j, LayerMask& out, const SettingContext& ctx);

template <class T>
FieldInfo LayerMaskField(std::string name, LayerMask T::*member) {
    return FieldInfo{std::move(name), [member](Component& c, const Json& j, const SettingContext& ctx) {
                         T* object = dynamic_cast<T*>(&c);
                         return object && ReadLayerMask(j, object->*member, ctx);
                     }};
}

}  // namespace engine
