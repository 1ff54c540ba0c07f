#pragma once
// Enumerations in settings by their name as written in scene data, or by
// their integer value.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Settings.h"

namespace engine {

template <class E, size_t N>
bool ReadEnumByName(const Json& j, E& out, const std::array<std::string_view, N>& names) {
    if (j.is_number_integer()) {
        auto v = JsonInteger<int>(j);
        if (!v || *v < 0 || *v >= static_cast<int>(N)) return false;
        out = static_cast<E>(*v);
        return true;
    }
    if (!j.is_string()) return false;
    const auto& text = j.get_ref<const std::string&>();
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
