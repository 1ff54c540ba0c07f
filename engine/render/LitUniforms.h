#pragma once
// The uniforms of the lit fragment shader that meshes and skinned creatures share: the camera,
// the sun and its shadow map, and the fog, found and set in one place so the two passes light
// alike.
#include <glm/glm.hpp>

#include "engine/render/GlHeaders.h"

namespace engine::gl {

class ShaderProgram;
struct FrameLighting;

inline constexpr GLint ColorTextureUnit = 0;
inline constexpr GLint ShadowTextureUnit = 1;

struct LitUniforms {
    GLint viewProjection = -1, shadowMatrix = -1, shadowNormalOffset = -1, toLight = -1, lightColor = -1,
          ambient = -1, cameraPosition = -1, fogColor = -1, fog = -1, shadowsOn = -1, shadowTexel = -1;

    // Finds them in program and points its samplers at the colour and shadow texture units.
    static LitUniforms Locate(const ShaderProgram& program);
    // For the program in use.
    void Set(const glm::mat4& viewProjectionMatrix, const glm::vec3& eye,
             const FrameLighting& lighting) const;
};

}  // namespace engine::gl
