/*
 * Builds a linked GL program from two GLSL sources, leaving no shader or program behind when a
 * step fails. Both the compile and the link results go through one check, which is handed the
 * matching GL query, log and delete functions. A GL context must be current.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

using GetParameter = void (*)(GLuint, GLenum, GLint*);
using GetLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
using Delete = void (*)(GLuint);

// A shader or a program whose `status` is not set is deleted, and the driver's log thrown.
void Require(GLuint id, GLenum status, GetParameter getParameter, GetLog getLog, Delete destroy,
             const char* failure) {
    GLint ok = 0;
    getParameter(id, status, &ok);
    if (ok) return;
    // GL cuts a longer log to fit, terminator included, so at most 2047 characters reach the
    // exception.
    char message[2048] = {};
    getLog(id, sizeof message, nullptr, message);
    // The log has to be read first, as deleting the object gives up its id.
    destroy(id);
    throw std::runtime_error(std::string(failure) + message);
}

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    Require(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
            "a shader does not compile: ");
    return shader;
}

}  // namespace

unsigned LinkShaderProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A fragment shader that failed was already deleted by `Require`, so only the vertex
        // shader remains.
        glDeleteShader(vertex);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // While attached, a shader is only marked for deletion and goes with the program, so a failed
    // link frees all three.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    Require(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
            "a shader program does not link: ");
    return program;
}

}  // namespace engine
