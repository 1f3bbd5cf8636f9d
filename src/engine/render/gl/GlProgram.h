#pragma once

#include <epoxy/gl.h>

namespace engine::gl {

// Compiles and links a vertex and fragment shader pair; throws
// std::runtime_error with the driver's log when either fails.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource);

// The shaders of the two passes.
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kOverlayVertexShader;
extern const char* const kOverlayFragmentShader;

}  // namespace engine::gl
