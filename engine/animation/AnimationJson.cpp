/*
 * Reads typed values out of JSON objects and throws with the key's name when one is absent or of
 * the wrong type. The required readers go through Field for the lookup and then check the type
 * themselves. The readers with a fallback use it only for an absent key and are otherwise just as
 * strict.
 */
#include "engine/animation/AnimationJson.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/Settings.h"

namespace engine::animjson {
namespace {

// Marked noreturn because callers go straight on to use the value they have just checked.
[[noreturn]] void Fail(const char* key, const char* expected) {
    throw std::runtime_error(std::string("\"") + key + "\" must be " + expected);
}

}  // namespace

// The reference points into object, so it is valid only as long as that JSON value lives and stays
// unchanged.
const nlohmann::json& Field(const nlohmann::json& object, const char* key) {
    if (!object.is_object())
        throw std::runtime_error(std::string("expected an object holding \"") + key + "\"");
    auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(std::string("missing \"") + key + "\"");
    return *it;
}

std::string String(const nlohmann::json& object, const char* key) {
    const nlohmann::json& v = Field(object, key);
    if (!v.is_string()) Fail(key, "a string");
    return v.get<std::string>();
}

// A key that is present but holds a number or null still throws; the fallback doesn't hide a
// mistyped value.
std::string String(const nlohmann::json& object, const char* key, const std::string& fallback) {
    return object.is_object() && object.contains(key) ? String(object, key) : fallback;
}

float Number(const nlohmann::json& object, const char* key) {
    auto v = JsonFloat(Field(object, key));
    if (!v) Fail(key, "a number within the range of a float");
    return *v;
}

float Number(const nlohmann::json& object, const char* key, float fallback) {
    return object.is_object() && object.contains(key) ? Number(object, key) : fallback;
}

bool Bool(const nlohmann::json& object, const char* key, bool fallback) {
    if (!object.is_object() || !object.contains(key)) return fallback;
    const nlohmann::json& v = object.at(key);
    if (!v.is_boolean()) Fail(key, "true or false");
    return v.get<bool>();
}

const nlohmann::json& Array(const nlohmann::json& object, const char* key) {
    const nlohmann::json& v = Field(object, key);
    if (!v.is_array()) Fail(key, "an array");
    return v;
}

// The stream's default six significant digits apply, so 0.123456789 reads "0.123457".
std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

glm::vec3 Vec3(const nlohmann::json& object, const char* key) {
    const nlohmann::json& v = Field(object, key);
    if (!v.is_array() || v.size() != 3) Fail(key, "an array of three numbers");
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        auto n = JsonFloat(v[i]);
        if (!n) Fail(key, "an array of three numbers within the range of a float");
        out[i] = *n;
    }
    return out;
}

}  // namespace engine::animjson
