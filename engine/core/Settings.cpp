/*
 * Turns JSON values into typed component settings, and slash paths into nodes. Each overload
 * checks the JSON kind first and returns false without touching its output when the value does not
 * fit, so a default set beforehand survives. Numbers go through the optional-returning converters,
 * vectors through one shared fixed-length reader, and a node handle through the raw node pointer
 * overload. A node path that finds nothing still counts as read: it logs a warning and leaves
 * null.
 */
#include "engine/core/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"

namespace engine {

// Components already being destroyed are passed over, so the search can reach a later live one of
// the same kind; null when none matches.
Component* detail::FirstComponent(const Node& node, bool (*match)(const Component&)) {
    for (const auto& c : node.Components()) {
        if (c->IsDestroying()) continue;
        if (match(*c)) return c.get();
    }
    return nullptr;
}

Node* SettingContext::ResolveNode(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (!pathsIncludeRootName) {
        if (roots.empty()) return nullptr;
        if (path == ".") return roots.front();
        return roots.front()->Find(path);
    }
    // With "Level/Door" the root must be named Level, and Door is looked up below it. Roots may
    // share a name, so a failed lookup goes on to the next root.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Node* root : roots) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SettingContext::Warn(const std::string& text) const {
    Log::Warning(source + (self ? " (" + self->Path() + ")" : std::string()) + ": " + text);
}

bool ReadSetting(const Json& j, bool& out, const SettingContext&) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

std::optional<float> JsonFloat(const Json& j) {
    auto d = JsonDouble(j);
    // The range is checked while the value is still a double, because casting one beyond the float
    // range, such as 1e39, is undefined.
    if (!d || std::abs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<double> JsonDouble(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

namespace {
template <class T, class Value>
bool Take(const std::optional<Value>& value, T& out) {
    if (!value) return false;
    out = *value;
    return true;
}
}  // namespace

bool ReadSetting(const Json& j, int& out, const SettingContext&) {
    return Take(JsonInteger<int>(j), out);
}

bool ReadSetting(const Json& j, int64_t& out, const SettingContext&) {
    return Take(JsonInteger<int64_t>(j), out);
}

bool ReadSetting(const Json& j, float& out, const SettingContext&) {
    return Take(JsonFloat(j), out);
}

bool ReadSetting(const Json& j, double& out, const SettingContext&) {
    return Take(JsonDouble(j), out);
}

bool ReadSetting(const Json& j, std::string& out, const SettingContext&) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

namespace {
template <int N>
bool ReadVector(const Json& j, float* out) {
    if (!j.is_array() || j.size() != N) return false;
    // Values gather here first, so that a bad element, say the third of three, leaves out as it
    // was.
    float values[N];
    for (int i = 0; i < N; ++i) {
        auto v = JsonFloat(j[i]);
        if (!v) return false;
        values[i] = *v;
    }
    std::copy(values, values + N, out);
    return true;
}
}  // namespace

bool ReadSetting(const Json& j, glm::vec2& out, const SettingContext&) {
    return ReadVector<2>(j, &out.x);
}
bool ReadSetting(const Json& j, glm::vec3& out, const SettingContext&) {
    return ReadVector<3>(j, &out.x);
}
bool ReadSetting(const Json& j, glm::vec4& out, const SettingContext&) {
    return ReadVector<4>(j, &out.x);
}

bool ReadSetting(const Json& j, glm::quat& out, const SettingContext&) {
    float v[4];
    if (ReadVector<3>(j, v)) {
        out = QuatFromEuler({v[0], v[1], v[2]});
        return true;
    }
    if (ReadVector<4>(j, v)) {
        // The JSON holds w last but the glm constructor takes it first, hence v[3] in front;
        // normalizing lets authored values be slightly off unit length.
        out = glm::normalize(glm::quat(v[3], v[0], v[1], v[2]));
        return true;
    }
    return false;
}

bool ReadSetting(const Json& j, Handle<Node>& out, const SettingContext& ctx) {
    Node* n = nullptr;
    if (!ReadSetting(j, n, ctx)) return false;
    out = Handle<Node>(n);
    return true;
}

bool ReadSetting(const Json& j, Node*& out, const SettingContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return false;
    out = ctx.ResolveNode(j.get<std::string>());
    if (!out) ctx.Warn("no node at \"" + j.get<std::string>() + "\"");
    return true;
}

}  // namespace engine
