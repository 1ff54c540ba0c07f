/*
 * Drains the GL error queue into the log, naming each error and the place that asked.
 */
#include "engine/render/GlCheck.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlHeaders.h"

namespace engine::gl {
namespace {

const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}

// A lost context reports errors forever; stop after a few so the log stays readable.
constexpr int MaxErrorsPerCheck = 8;

}  // namespace

int CheckErrors(const char* where) {
    int count = 0;
    // glGetError hands back one error and clears it, so it is called until it reports none. Under
    // a lost context the loop ends with a count of 8, so callers must not read the result as an
    // exact total.
    for (GLenum error = glGetError(); error != GL_NO_ERROR && count < MaxErrorsPerCheck;
         error = glGetError()) {
        ++count;
        Log::Error(std::string("GL error ") + ErrorName(error) + " at " + where);
    }
    return count;
}

}  // namespace engine::gl
