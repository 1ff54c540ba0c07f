/*
 * Creates, reuses and frees the framebuffers behind render textures. Acquire looks a texture up by
 * its id and rebuilds the GPU objects when its version has moved on. Prune frees entries whose
 * texture has died, which the cache notices through a weak pointer. All of this, the destructor
 * included, needs the GL context to be current.
 */
#include "engine/render/RenderTargetCache.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine::gl {

RenderTargetCache::~RenderTargetCache() {
    for (auto& [id, e] : entries)
        Release(e.target);
}

// Zeroing the target marks it as empty, so releasing it again does nothing and Acquire can refill
// the same entry.
void RenderTargetCache::Release(GpuTarget& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

const GpuTarget& RenderTargetCache::Acquire(const std::shared_ptr<RenderTexture>& texture) {
    // An unknown id inserts an empty entry, whose zero framebuffer fails the next test and leads
    // to creation.
    Entry& e = entries[texture->Id()];
    if (e.target.framebuffer && e.version == texture->Version()) return e.target;
    Release(e.target);
    // Held weakly, so the cache does not keep the texture alive and Prune can see it go.
    e.owner = texture;
    e.version = texture->Version();
    GpuTarget& t = e.target;
    t.width = texture->Width();
    t.height = texture->Height();

    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);

    // Made in the middle of a pass (the overlay samples it first): put the pass's framebuffer back after.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The target is kept even when incomplete, so the error is logged once per version, not on
    // each use.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render texture \"" + texture->Name() + "\" (" + std::to_string(t.width) + "x" +
                   std::to_string(t.height) + ") is incomplete: status " + std::to_string(status));
    }
    // Sampled before any camera drew into it, it shows nothing rather than garbage.
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box and the write masks; with depth writes off, the new depth
    // buffer would keep undefined contents.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(depthWrites);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return t;
}

void RenderTargetCache::Prune() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.owner.expired()) {
            Release(it->second.target);
            // Erasing invalidates this iterator, so the loop goes on from the one returned.
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
