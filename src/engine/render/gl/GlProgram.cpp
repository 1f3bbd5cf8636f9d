/*
 * Builds GL programs from source text and holds the GLSL for the scene and overlay passes.
 * BuildProgram compiles both shaders, links them and turns a failure at either step into an
 * exception, deleting the objects made so far. It needs a current GL context. The attribute
 * locations and uniform names in the sources must match what the drawing code sets up.
 */
#include "engine/render/gl/GlProgram.h"

#include <stdexcept>
#include <string>

namespace engine::gl {
namespace {

// The shader and program forms of the same calls.
using StatusQuery = void (*)(GLuint, GLenum, GLint*);
using LogQuery = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
using Deleter = void (*)(GLuint);

// When the compile or link `status` of `object` failed: deletes the object
// and throws `failure` with the driver's log.
void RequireStatus(GLuint object, GLenum status, StatusQuery getStatus, LogQuery getLog,
                   Deleter destroy, const char* failure) {
    GLint ok = GL_FALSE;
    getStatus(object, status, &ok);
    if (ok != GL_TRUE) {
        // The log is cut to fit the buffer, and it has to be read before the object is deleted.
        char log[1024] = {};
        getLog(object, sizeof log, nullptr, log);
        destroy(object);
        throw std::runtime_error(std::string(failure) + log);
    }
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    RequireStatus(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
                  "shader does not compile: ");
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The vertex shader already exists here, so it must be deleted if the fragment shader fails;
    // Compile deletes only its own.
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program. Doing this
    // before the link check means a failed link leaves no shaders behind.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    RequireStatus(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
                  "shaders do not link: ");
    return program;
}

// Normals use their own matrix because uModel would tilt them under uneven scaling. Their length
// is left for the fragment shader to correct.
const char* const kSceneVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// A zero normal gets ambient light only, which avoids dividing by zero. The light direction is
// negated because it points the way the light travels. Light is capped at 1 and does not affect
// alpha.
const char* const kSceneFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = uColor * texture(uTexture, vUv);
    float len = length(vNormal);
    float diffuse = len > 0.0 ? max(dot(vNormal / len, -uLightDirection), 0.0) : 0.0;
    vec3 lit = color.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(min(lit, vec3(1.0)), color.a);
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 0, 400 and 800 become -1, 0 and 1.
const char* const kOverlayVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Tints the texture by the vertex colour; a white texture leaves the plain colour.
const char* const kOverlayFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::gl
