/*
 * Compiles a vertex and a fragment stage, links them, and keeps the GL program name only when each
 * step succeeds. Build drops the previous program first, so a failed rebuild leaves zero rather
 * than the old program. Building and destroying a program need its GL context to be current.
 */
#include "engine/render/ShaderProgram.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the terminating null, so 1 means an empty log and 0 no log at
    // all.
    if (length <= 1) return "(no info log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    GLint length = static_cast<GLint>(source.size());
    // Passing the length lets the source be a view without a terminating null.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " failed to compile:\n" + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program) glDeleteProgram(program);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource) {
    if (program) {
        glDeleteProgram(program);
        program = 0;
    }
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one build can log the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vs);
    glAttachShader(linked, fs);
    glLinkProgram(linked);
    // Attached shaders are only flagged for deletion here; GL frees them together with the program
    // that holds them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Shader " + std::string(name) + " failed to link:\n" + InfoLog(linked, true));
        glDeleteProgram(linked);
        return false;
    }
    program = linked;
    return true;
}

GLint ShaderProgram::Uniform(const char* uniformName) const {
    // Without a program this gives -1, a location that glUniform calls silently ignore.
    return program ? glGetUniformLocation(program, uniformName) : -1;
}

}  // namespace engine::gl
