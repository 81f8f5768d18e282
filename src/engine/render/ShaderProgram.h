#pragma once

// Compiling and linking the GLSL ES programs that the world and interface renderers draw with.

namespace engine {

/// Compiles both stages and links them into a program, which the caller deletes. Throws
/// `std::runtime_error` with the driver's message when a stage does not compile or the program
/// does not link; the stages themselves are always deleted.
unsigned LinkShaderProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine
