/*
 * Draws a RenderFrame with OpenGL: camera passes first, then the 2D overlay on top. Meshes and
 * textures are uploaded when first drawn, cached by id and refreshed when their revision changes;
 * entries whose owner has gone are freed at the end of Draw. The helpers share GL state, so each
 * one sets what it needs and later steps rely on what earlier ones restore. Capture reads the back
 * buffer at the size of the last Draw, so it belongs before Present. All of it needs the window's
 * GL context to be current.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/gl/DriverAllocations.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
namespace {

// An unknown name gives -1, which the glUniform calls silently ignore, so a misspelt name shows up
// only as a wrong picture.
GLint Uniform(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// One interleaved vertex as it lies in the buffer. The attribute setup in Upload takes its offsets
// from here, and locations 0, 1 and 2 must match the scene vertex shader.
struct SceneVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Leaves the new texture bound to the active unit.
GLuint MakeTexture(int width, int height, const std::uint8_t* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are made, so the minifying filter must be one that does not use them; with GL's
    // default the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from mixing in colours from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

}  // namespace

GlRenderBackend::GlRenderBackend(std::unique_ptr<SdlGlWindow> window) : window_(std::move(window)) {
    const gl::DriverAllocations driver;
    sceneProgram_ = gl::BuildProgram(gl::kSceneVertexShader, gl::kSceneFragmentShader);
    overlayProgram_ = gl::BuildProgram(gl::kOverlayVertexShader, gl::kOverlayFragmentShader);

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    // The vertex array remembers the buffer and layout set here, so DrawOverlay only has to bind
    // it and refill the buffer.
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, r)));
    glBindVertexArray(0);

    // Both fragment shaders sample a texture every time. A single white pixel multiplies by 1, so
    // untextured items and quads need no shader of their own.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = MakeTexture(1, 1, white);
}

// The GL objects are deleted in the body, before the members are destroyed, so window_ still
// exists at this point.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
    for (auto& [id, texture] : textures_) {
        glDeleteTextures(1, &texture.name);
    }
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteProgram(overlayProgram_);
    glDeleteProgram(sceneProgram_);
}

// Returns the cached buffers when the revision is unchanged. Otherwise it refills them, keeping
// the same GL names, so a changed mesh costs one upload and no new objects.
const GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.id()];
    if (gpu.vao != 0 && gpu.revision == mesh.revision()) {
        return gpu;
    }
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    // A weak reference does not keep the mesh alive; it only lets FreeReleased see when the mesh
    // has gone.
    gpu.owner = mesh.weak_from_this();
    gpu.revision = mesh.revision();
    const MeshData& data = mesh.data();
    std::vector<SceneVertex> vertices(data.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = data.vertices[i];
        // Missing normals become zero, which the scene shader lights with ambient only. Missing
        // texture coordinates all point at one corner of the texture.
        vertices[i].normal = i < data.normals.size() ? data.normals[i] : glm::vec3{0.0f};
        vertices[i].uv = i < data.uvs.size() ? data.uvs[i] : glm::vec2{0.0f};
    }
    // Indices past the vertex list would read outside the buffer.
    std::vector<std::uint32_t> indices;
    indices.reserve(data.triangles.size());
    // Takes whole triangles only: with 7 indices, t is 0 and 3 and the last index is dropped. A
    // triangle with one bad index is left out entirely.
    for (std::size_t t = 0; t + 2 < data.triangles.size(); t += 3) {
        const std::uint32_t* tri = &data.triangles[t];
        if (tri[0] < vertices.size() && tri[1] < vertices.size() && tri[2] < vertices.size()) {
            indices.insert(indices.end(), tri, tri + 3);
        }
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so it must be made after
    // gpu.vao is bound and stay until that is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, uv)));
    glBindVertexArray(0);
    // Counts the indices that were kept, which can be fewer than the mesh lists, or 0.
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    return gpu;
}

// A changed texture is deleted and made again rather than refilled, since its size may differ. The
// name can therefore change between calls and should not be kept.
GLuint GlRenderBackend::Upload(const Texture& texture) {
    GpuTexture& gpu = textures_[texture.id()];
    if (gpu.name != 0 && gpu.revision == texture.revision()) {
        return gpu.name;
    }
    if (gpu.name != 0) {
        glDeleteTextures(1, &gpu.name);
    }
    gpu.owner = texture.weak_from_this();
    gpu.revision = texture.revision();
    gpu.name = MakeTexture(texture.width(), texture.height(), texture.pixels().data());
    return gpu.name;
}

// Deletes the GL objects of entries whose mesh or texture no longer exists. Without this the
// caches would grow with each short-lived mesh or texture.
void GlRenderBackend::FreeReleased() {
    std::erase_if(meshes_, [](const auto& entry) {
        const GpuMesh& mesh = entry.second;
        if (!mesh.owner.expired()) {
            return false;
        }
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
        return true;
    });
    std::erase_if(textures_, [](const auto& entry) {
        if (!entry.second.owner.expired()) {
            return false;
        }
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
    const gl::DriverAllocations driver;
    // At least 1 by 1, so the overlay shader never divides by a zero screen size.
    const glm::ivec2 size = glm::max(frame.screenSize, glm::ivec2{1});
    lastSize_ = size;
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor rectangle, so it must be off for the whole screen to be cleared.
    // This clear also leaves a black background when there is no camera.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraPass& pass : frame.passes) {
        DrawPass(pass, frame.lighting);
    }
    DrawOverlay(frame.overlay, size);
    // Runs last, once nothing in this frame needs the cached objects any more.
    FreeReleased();
}

// Draws one camera's items, opaque ones first and then blended ones from back to front. The clear
// covers the whole viewport, so a later pass replaces the picture of an earlier one.
void GlRenderBackend::DrawPass(const CameraPass& pass, const Lighting& lighting) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
    // The depth clear does nothing while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our triangles are clockwise seen from the front
    glUseProgram(sceneProgram_);
    // Matrices apply from right to left: world to camera, then camera to clip space.
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(Uniform(sceneProgram_, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(Uniform(sceneProgram_, "uLightDirection"), 1, glm::value_ptr(lighting.direction));
    glUniform3fv(Uniform(sceneProgram_, "uLightColor"), 1, glm::value_ptr(lighting.color));
    glUniform3fv(Uniform(sceneProgram_, "uAmbient"), 1, glm::value_ptr(lighting.ambient));
    glUniform1i(Uniform(sceneProgram_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    std::vector<std::pair<float, const engine::DrawItem*>> blended;
    for (const engine::DrawItem& item : pass.items) {
        if (item.mesh == nullptr) {
            continue;
        }
        // Any texture sends the item to the blended list, even with full colour alpha, because its
        // pixels may be transparent.
        if (item.color.a < 1.0f || item.texture != nullptr) {
            // Column 3 of the model matrix is the item's origin in the world. Its view z is the
            // distance in front of the camera, so sorting goes by origins and not by individual
            // triangles.
            const glm::vec4 centre = pass.view * item.model[3];
            blended.emplace_back(centre.z, &item);
            continue;
        }
        DrawItem(item);
    }
    // Farthest first: an item at depth 10 is drawn before one at depth 4. Equal depths keep their
    // list order.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are still tested against the depth of opaque ones, but do not write their own,
    // so they cannot hide each other.
    glDepthMask(GL_FALSE);
    for (const auto& [depth, item] : blended) {
        DrawItem(*item);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Expects DrawPass to have selected the scene program, its shared uniforms and texture unit 0. The
// mesh is uploaded before its vertex array is bound, because Upload leaves none bound.
void GlRenderBackend::DrawItem(const engine::DrawItem& item) {
    const GpuMesh& gpu = Upload(*item.mesh);
    if (gpu.indexCount == 0) {
        return;
    }
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling.
    // With scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), and the shader restores its
    // length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(Uniform(sceneProgram_, "uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(Uniform(sceneProgram_, "uNormalMatrix"), 1, GL_FALSE,
                       glm::value_ptr(normalMatrix));
    glUniform4fv(Uniform(sceneProgram_, "uColor"), 1, glm::value_ptr(item.color));
    glBindTexture(GL_TEXTURE_2D, item.texture != nullptr ? Upload(*item.texture) : whiteTexture_);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Puts all quads into one vertex buffer and draws them in list order, joining neighbours that
// share the same state.
void GlRenderBackend::DrawOverlay(const std::vector<OverlayQuad>& quads, glm::ivec2 screen) {
    if (quads.empty()) {
        return;
    }
    overlayVertices_.clear();
    for (const OverlayQuad& q : quads) {
        // Follows the corner order lower-left, upper-left, upper-right, lower-right. v is 0 at the
        // top row, so the lower corners take v1 (uv.w) and the upper ones v0 (uv.y).
        const glm::vec2 uv[4] = {
            {q.uv.x, q.uv.w}, {q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}};
        // Two triangles sharing the diagonal from corner 0 to 2. Each quad gives exactly 6
        // vertices, which the draw offsets below depend on.
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const glm::vec2& p = q.corners[static_cast<std::size_t>(corner)];
            overlayVertices_.push_back(
                {p.x, p.y, uv[corner].x, uv[corner].y, q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }
    // Depth testing would let the scene cover the overlay, and culling would drop quads whose
    // corners run the other way round.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque background stays opaque: alpha 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlayProgram_);
    glUniform2f(Uniform(overlayProgram_, "uScreenSize"), static_cast<float>(screen.x),
                static_cast<float>(screen.y));
    glUniform1i(Uniform(overlayProgram_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(overlayVertices_.size() * sizeof(OverlayVertex)),
                 overlayVertices_.data(), GL_STREAM_DRAW);
    // Consecutive quads with the same texture and clip go in one call.
    std::size_t start = 0;
    while (start < quads.size()) {
        const OverlayQuad& first = quads[start];
        // If quads 0 and 1 match and quad 2 differs, the first call draws 12 vertices from 0 and
        // the second draws 6 from 12. Equal quads further apart are not joined, as that would
        // change which one lies on top.
        std::size_t end = start + 1;
        while (end < quads.size() && quads[end].texture == first.texture &&
               quads[end].clip == first.clip && quads[end].clipRect == first.clipRect) {
            ++end;
        }
        glBindTexture(GL_TEXTURE_2D,
                      first.texture != nullptr ? Upload(*first.texture) : whiteTexture_);
        if (first.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor rectangle also counts from the lower left, so no flip is needed.
            // Negative sizes become 0, which draws nothing, because GL rejects them and would keep
            // the previous rectangle.
            glScissor(static_cast<GLint>(first.clipRect.x), static_cast<GLint>(first.clipRect.y),
                      static_cast<GLsizei>(std::max(first.clipRect.z, 0.0f)),
                      static_cast<GLsizei>(std::max(first.clipRect.w, 0.0f)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6),
                     static_cast<GLsizei>((end - start) * 6));
        start = end;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Fills rgba, which must hold width * height * 4 bytes, with tightly packed rows starting at the
// bottom of the picture.
void GlRenderBackend::ReadBackBuffer(int width, int height, std::uint8_t* rgba) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    if (window_->multisamples() == 0) {
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    // Some drivers read one sample of a multisampled window; blitting into a
    // plain buffer first averages them, as the screen shows them.
    GLuint resolved = 0;
    GLuint colour = 0;
    glGenFramebuffers(1, &resolved);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    // Source and target rectangles are the same size because a multisampled blit may not scale.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Resets both the read and the draw target, so the next frame goes to the window again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &resolved);
}

// Must run before Present, since the back buffer's contents are undefined after a swap.
bool GlRenderBackend::Capture(PixelImage& image) {
    if (lastSize_.x <= 0 || lastSize_.y <= 0) {
        return false;
    }
    image.width = lastSize_.x;
    image.height = lastSize_.y;
    const auto row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
    ReadBackBuffer(image.width, image.height, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are copied in reverse: with height 3, row 0 of
    // the image comes from row 2 of the read.
    for (int y = 0; y < image.height; ++y) {
        const auto from = static_cast<std::size_t>(image.height - 1 - y) * row;
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(from), row,
            image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    }
    return true;
}

void GlRenderBackend::Present() {
    const gl::DriverAllocations driver;
    window_->Swap();
}

}  // namespace engine
