#pragma once

#include "backend/Gl.h"

namespace backend {

// A linked vertex and fragment shader pair; owns the GL program.
class GlProgram {
public:
    // Sources begin below the version line, which is the platform's (see Gl.h). Throws
    // std::runtime_error with the driver's log when a stage does not compile or link.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    // -1 when the shader has no such uniform (or the compiler dropped it as unused).
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace backend
