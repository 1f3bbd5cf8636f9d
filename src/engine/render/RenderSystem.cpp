/*
 * Collects the live scene into a RenderFrame once per Render call and passes it to the backend.
 * BuildFrame only reads the world and fills mesh items, lighting, one pass per camera and then the
 * overlay. Render keeps the order of draw, optional capture, present, and a captured image waits
 * in capture_ until TakeCapture moves it out. Frames hold raw mesh and texture pointers, so they
 * must be used while the owners are still alive.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr float kDefaultAmbient = 0.4f;

glm::vec4 ToGlm(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Scales first, then rotates, then translates, and applies the parents' matrices on the left by
// recursion up to the root.
glm::mat4 LocalToWorld(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4{1.0f}, t.localPosition().glm()) *
                      glm::mat4_cast(t.localRotation().glm());
    local = glm::scale(local, t.localScale().glm());
    return t.parent() != nullptr ? LocalToWorld(*t.parent()) * local : local;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

RenderSystem* RenderSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->GetSystem<RenderSystem>() : nullptr;
}

// Null and already registered sources are ignored, so adding twice does not draw twice and one
// removal is enough.
void RenderSystem::AddOverlaySource(OverlaySource* source) {
    if (source != nullptr && std::find(overlaySources_.begin(), overlaySources_.end(), source) ==
                                 overlaySources_.end()) {
        overlaySources_.push_back(source);
    }
}

void RenderSystem::RemoveOverlaySource(OverlaySource* source) {
    std::erase(overlaySources_, source);
}

bool RenderSystem::HasOverlaySource(const OverlaySource* source) const {
    return std::find(overlaySources_.begin(), overlaySources_.end(), source) !=
           overlaySources_.end();
}

RenderFrame RenderSystem::BuildFrame() const {
    RenderFrame frame;
    frame.screenSize = {Screen::width(), Screen::height()};

    std::vector<DrawItem> items;
    bool haveDirectional = false;
    bool haveAmbient = false;
    World& world = Engine::Current().world();
    world.ForEachLiveOfType<MeshRenderer>([&](MeshRenderer& renderer) {
        if (renderer.mesh() != nullptr) {
            items.push_back({renderer.mesh().get(), LocalToWorld(*renderer.transform()),
                             ToGlm(renderer.color()), renderer.texture().get()});
        }
    });
    world.ForEachLiveOfType<Light>([&](Light& light) {
        const glm::vec3 color = glm::vec3(ToGlm(light.color())) * light.intensity();
        // Ambient lights add up. Among all other lights the first one met supplies direction and
        // colour, and later ones are ignored.
        if (light.type() == Light::Type::Ambient) {
            frame.lighting.ambient += color;
            haveAmbient = true;
        } else if (!haveDirectional) {
            frame.lighting.direction = light.transform()->forward().normalized().glm();
            frame.lighting.color = color;
            haveDirectional = true;
        }
    });
    // The default applies only when no ambient light exists; one with zero intensity still counts
    // and gives a dark scene.
    if (!haveAmbient) {
        frame.lighting.ambient = glm::vec3{kDefaultAmbient};
    }

    // Each pass gets its own copy of the same item list; nothing is culled per camera.
    for (Camera* camera : Camera::allCameras()) {
        frame.passes.push_back({camera->worldToCameraMatrix(), camera->projectionMatrix(),
                                ToGlm(camera->backgroundColor()), items});
    }

    // Sorting a copy leaves the registration order intact, and the stable sort uses it to break
    // ties. Lower orders are built first and so end up underneath.
    std::vector<OverlaySource*> sources = overlaySources_;
    std::stable_sort(sources.begin(), sources.end(), [](OverlaySource* a, OverlaySource* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    for (OverlaySource* source : sources) {
        source->BuildOverlay(frame.overlay, frame.screenSize);
    }
    return frame;
}

void RenderSystem::Render() {
    if (!backend_->drawsFrames()) {
        // Without frames a pending request is dropped, so TakeCapture answers false instead of
        // handing out an older picture.
        captureRequested_ = false;
        captured_ = false;
        backend_->Present();
        return;
    }
    const RenderFrame frame = BuildFrame();
    backend_->Draw(frame);
    if (captureRequested_) {
        captureRequested_ = false;
        // The capture has to come before Present, while the drawn frame is still in the back
        // buffer.
        captured_ = backend_->Capture(capture_);
    }
    backend_->Present();
}

bool RenderSystem::TakeCapture(PixelImage& image) {
    if (!captured_) {
        return false;
    }
    // Clearing the flag makes each capture available once.
    captured_ = false;
    image = std::move(capture_);
    capture_ = PixelImage{};
    return true;
}

}  // namespace engine
