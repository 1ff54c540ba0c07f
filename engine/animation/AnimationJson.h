#pragma once
// Strict readers for the animation data files: a missing or mistyped field
// throws std::runtime_error naming the field, and the loader turns that into
// one log line with the file's path.
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine::animjson {

const nlohmann::json& Field(const nlohmann::json& object, const char* key);
std::string String(const nlohmann::json& object, const char* key);
std::string String(const nlohmann::json& object, const char* key, const std::string& fallback);
float Number(const nlohmann::json& object, const char* key);
float Number(const nlohmann::json& object, const char* key, float fallback);
bool Bool(const nlohmann::json& object, const char* key, bool fallback);
const nlohmann::json& Array(const nlohmann::json& object, const char* key);
glm::vec3 Vec3(const nlohmann::json& object, const char* key);
// A number for messages, as short as it reads ("1e+06", "0.5").
std::string Text(float value);

}  // namespace engine::animjson
