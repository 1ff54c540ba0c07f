/*
 * Looks up the lit shader's uniform locations once per program, then writes one frame's camera,
 * sun, shadow and fog values through them. Locate must run before Set, and the same program must
 * be in use when Set is called.
 */
#include "engine/render/LitUniforms.h"

#include "engine/render/ScenePass.h"
#include "engine/render/ShaderProgram.h"

namespace engine::gl {

LitUniforms LitUniforms::Locate(const ShaderProgram& p) {
    LitUniforms u;
    u.viewProjection = p.Uniform("uViewProjection");
    u.shadowMatrix = p.Uniform("uShadowMatrix");
    u.shadowNormalOffset = p.Uniform("uShadowNormalOffset");
    u.toLight = p.Uniform("uToLight");
    u.lightColor = p.Uniform("uLightColor");
    u.ambient = p.Uniform("uAmbient");
    u.cameraPosition = p.Uniform("uCameraPosition");
    u.fogColor = p.Uniform("uFogColor");
    u.fog = p.Uniform("uFog");
    u.shadowsOn = p.Uniform("uShadowsOn");
    u.shadowTexel = p.Uniform("uShadowTexel");
    // glUniform calls write to the program in use, so it is bound before the samplers are set; it
    // stays bound on return.
    p.Use();
    glUniform1i(p.Uniform("uTexture"), ColorTextureUnit);
    glUniform1i(p.Uniform("uShadowMap"), ShadowTextureUnit);
    return u;
}

void LitUniforms::Set(const glm::mat4& viewProjectionMatrix, const glm::vec3& eye,
                      const FrameLighting& lighting) const {
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, &viewProjectionMatrix[0][0]);
    glUniformMatrix4fv(shadowMatrix, 1, GL_FALSE, &lighting.shadowMatrix[0][0]);
    glUniform1f(shadowNormalOffset, lighting.shadowNormalOffset);
    glUniform3fv(toLight, 1, &lighting.toLight.x);
    glUniform3fv(lightColor, 1, &lighting.lightColor.x);
    glUniform3fv(ambient, 1, &lighting.ambient.x);
    glUniform3fv(cameraPosition, 1, &eye.x);
    glUniform3fv(fogColor, 1, &lighting.fogColor.x);
    // Four fog values share one vec4: mode as a float in x, then start, end and density.
    glUniform4f(fog, static_cast<float>(lighting.fogMode), lighting.fogStart, lighting.fogEnd,
                lighting.fogDensity);
    // The flag is sent as a float, 1 or 0.
    glUniform1f(shadowsOn, lighting.shadows ? 1.0f : 0.0f);
    glUniform1f(shadowTexel, lighting.shadowTexel);
}

}  // namespace engine::gl
