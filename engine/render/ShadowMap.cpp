/*
 * Fits an orthographic light view around the near part of a camera's view volume, and owns the
 * depth texture and framebuffer for the map. FitShadow wraps the eight corners of that volume in a
 * sphere, then in a light-space box aligned to shadow texels. It makes no GL calls, whereas
 * creating and destroying a ShadowMap need a current context. The map size given to both must
 * agree, or the snapping no longer moves by whole texels.
 */
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

ShadowFit FitShadow(const Camera& camera, const glm::vec3& lightDirection, float shadowDistance, int mapSize,
                    float casterReach) {
    ShadowFit fit;
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    // The upper bound is never below the lower one, even for a camera whose far plane sits at or
    // before its near plane, so the clamp is valid and the volume keeps some depth.
    const float farPlane =
        std::clamp(shadowDistance, nearPlane + 0.1f, std::max(camera.farClipPlane, nearPlane + 0.1f));

    // The camera's view volume between its near plane and the shadow distance.
    glm::vec3 corners[8];
    glm::mat4 view = camera.ViewMatrix();
    glm::mat4 invView = glm::inverse(view);
    float aspect = camera.Aspect();
    for (int i = 0; i < 8; ++i) {
        float z = (i & 4) ? farPlane : nearPlane;
        float sx = (i & 1) ? 1.0f : -1.0f;
        float sy = (i & 2) ? 1.0f : -1.0f;
        // A perspective slice widens with z, an orthographic one does not: at 60 degrees and z =
        // 10 the half height is 10 * tan(30 degrees), about 5.77.
        float halfH = camera.orthographic
                          ? camera.orthographicSize
                          : z * std::tan(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)) * 0.5f);
        glm::vec3 local(sx * halfH * aspect, sy * halfH, z);
        corners[i] = glm::vec3(invView * glm::vec4(local, 1.0f));
    }
    glm::vec3 center(0.0f);
    for (const auto& c : corners)
        center += c;
    center /= 8.0f;
    float radius = 0.0f;
    for (const auto& c : corners)
        radius = std::max(radius, glm::length(c - center));
    // Coarse steps keep the box size fixed while the camera turns.
    radius = std::ceil(radius * 4.0f) / 4.0f;

    glm::vec3 dir =
        glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : glm::vec3(0, -1, 0);
    // For a nearly vertical light the y axis would be almost parallel to the view direction and
    // the look-at matrix would degenerate, so z serves as up.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), dir, up);

    glm::vec3 c = glm::vec3(lightView * glm::vec4(center, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    // Radius 32 with 1024 texels gives steps of 2 * 32 / 1024 = 0.0625 world units.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Depth grows along the light, so only the near side is pulled back by casterReach.
    glm::mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                     c.z - radius - casterReach, c.z + radius);
    fit.viewProjection = proj * lightView;
    fit.lightView = lightView;
    fit.texelWorldSize = texel;
    fit.radius = radius;
    fit.center = center;
    return fit;
}

namespace gl {

ShadowMap::~ShadowMap() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteTextures(1, &depth);
}

bool ShadowMap::Create(int mapSize) {
    size = mapSize;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering with comparison gives a 2x2 PCF per lookup on most GPUs.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison is what sampler2DShadow requires; with LEQUAL a lookup passes, meaning lit, where
    // its depth is at most the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Shadow map framebuffer is incomplete: status " + std::to_string(status));
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
        return false;
    }
    return true;
}

}  // namespace gl
}  // namespace engine
