#pragma once
// Reading component settings from template JSON. Each field kind has a
// ReadSetting overload; modules add overloads for their own types (sprites,
// clips, ...) in their namespace and ADL finds them. Node references are slash
// paths relative to the template root ("." is the root itself); in scene files
// they start with the name of a scene root.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Node;

using Json = nlohmann::json;

struct SettingContext {
    Node* self = nullptr;
    // What paths resolve against: the template root, or the scene's roots.
    std::vector<Node*> roots;
    bool pathsIncludeRootName = false;
    std::string source;  // for messages: the template or scene path

    Node* ResolveNode(std::string_view path) const;
    void Warn(const std::string& text) const;
};

// A JSON number as an integer of type T, with any fraction cut off; nothing when it is no
// number or does not fit T (a cast would be undefined or wrap).
template <class T>
requires std::is_integral_v<T> std::optional<T> JsonInteger(const Json& j) {
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (!std::in_range<T>(v)) return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (!std::in_range<T>(v)) return std::nullopt;
        return static_cast<T>(v);
    }
    if (!j.is_number_float()) return std::nullopt;
    const double d = std::trunc(j.get<double>());
    // Both bounds are powers of two, exact in a double; NaN fails the comparisons.
    const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lower = std::is_signed_v<T> ? -upper : 0.0;
    if (!(d >= lower && d < upper)) return std::nullopt;
    return static_cast<T>(d);
}
// A finite JSON number that fits a float (or a double); nothing otherwise.
std::optional<float> JsonFloat(const Json& j);
std::optional<double> JsonDouble(const Json& j);

bool ReadSetting(const Json& j, bool& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, int& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, int64_t& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, float& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, double& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, std::string& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, glm::vec2& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, glm::vec3& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, glm::vec4& out, const SettingContext& ctx);
// Euler degrees [x, y, z] or a quaternion [x, y, z, w].
bool ReadSetting(const Json& j, glm::quat& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, Handle<Node>& out, const SettingContext& ctx);
bool ReadSetting(const Json& j, Node*& out, const SettingContext& ctx);

// Enumerations are stored as their integer value.
template <class E>
requires std::is_enum_v<E>
bool ReadSetting(const Json& j, E& out, const SettingContext& ctx) {
    (void)ctx;
    if (!j.is_number_integer()) return false;
    auto v = JsonInteger<std::underlying_type_t<E>>(j);
    if (!v) return false;
    out = static_cast<E>(*v);
    return true;
}

namespace detail {
// The first live component of the node that match accepts (as Node::GetComponent), out of line so
// that only Settings.cpp needs the whole Node.
Component* FirstComponent(const Node& node, bool (*match)(const Component&));
}  // namespace detail

// Node, which has its own overload, is ruled out first, so that a file naming only a
// Handle<Node> field needs no complete Node.
template <class C>
concept ComponentClass = !std::is_same_v<C, Node> && std::is_base_of_v<Component, C>;

// A component on the node at a path ("Skill/Attack_BTN").
template <class C>
requires ComponentClass<C>
bool ReadSetting(const Json& j, Handle<C>& out, const SettingContext& ctx) {
    if (j.is_null()) {
        out.Reset();
        return true;
    }
    if (!j.is_string()) return false;
    Node* n = ctx.ResolveNode(j.get<std::string>());
    if (!n) {
        ctx.Warn("no node at \"" + j.get<std::string>() + "\"");
        return true;
    }
    Component* found =
        detail::FirstComponent(*n, [](const Component& x) { return dynamic_cast<const C*>(&x) != nullptr; });
    C* c = dynamic_cast<C*>(found);
    if (!c) ctx.Warn("node \"" + j.get<std::string>() + "\" has no component of the expected kind");
    out = Handle<C>(c);
    return true;
}

template <class T>
bool ReadSetting(const Json& j, std::vector<T>& out, const SettingContext& ctx) {
    if (!j.is_array()) return false;
    std::vector<T> values;
    values.reserve(j.size());
    for (const auto& item : j) {
        T value{};
        if (!ReadSetting(item, value, ctx)) return false;
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}

template <class T, size_t N>
bool ReadSetting(const Json& j, std::array<T, N>& out, const SettingContext& ctx) {
    if (!j.is_array() || j.size() > N) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!ReadSetting(j[i], out[i], ctx)) return false;
    }
    return true;
}

}  // namespace engine
