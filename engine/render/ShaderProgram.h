#pragma once
// A linked GLSL ES program. A failed compile or link logs the driver's info
// log and leaves the program invalid; drawing with it then does nothing.
#include <string_view>

#include "engine/render/GlHeaders.h"

namespace engine::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // name is only for the log.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    bool Valid() const { return program != 0; }
    GLuint Id() const { return program; }
    // -1 for a uniform the program does not use (the driver may drop unused ones).
    GLint Uniform(const char* uniformName) const;
    void Use() const { glUseProgram(program); }

private:
    GLuint program = 0;
};

}  // namespace engine::gl
