#pragma once
// The directional light's shadow map. FitShadow places an orthographic light
// view around the part of the main camera's view nearer than the shadow
// distance; the box is a sphere's, snapped to whole texels, so the shadows do
// not swim as the camera turns or moves.
#include <glm/glm.hpp>

#include "engine/render/GlHeaders.h"

namespace engine {

class Camera;

struct ShadowFit {
    glm::mat4 viewProjection{1.0f};
    glm::mat4 lightView{1.0f};    // looking along the light: +z points away from it
    float texelWorldSize = 0.0f;  // world units per shadow texel
    float radius = 0.0f;          // of the fitted sphere
    glm::vec3 center{0.0f};
};

// lightDirection is the direction the light travels. Casters up to
// casterReach behind the sphere (towards the light) still cast.
ShadowFit FitShadow(const Camera& camera, const glm::vec3& lightDirection, float shadowDistance, int mapSize,
                    float casterReach = 150.0f);

namespace gl {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Create(int size);
    bool Valid() const { return framebuffer != 0; }
    int Size() const { return size; }
    GLuint Framebuffer() const { return framebuffer; }
    GLuint DepthTexture() const { return depth; }

private:
    GLuint framebuffer = 0;
    GLuint depth = 0;
    int size = 0;
};

}  // namespace gl
}  // namespace engine
