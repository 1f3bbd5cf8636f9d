/*
 * Renders the eight car skins side by side through the OpenGL backend and looks for each body's
 * colour in the captured picture. Every car's position and body colour are noted while the scene
 * is built, then one frame lets the cars start and a second is captured. Each noted position is
 * projected to the screen, and the pixels around it are counted against the noted colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "level/SceneLookup.h"
#include "ride/VehicleMovement.h"
#include "scenes/CarTemplates.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

// Every car skin in a row in a real window (Xvfb in CI): each shows its own
// body colour where it stands.
TEST(CarTemplatesWindow, EverySkinShowsItsColours) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    engine::Engine engine;
    auto backend = std::make_unique<engine::GlRenderBackend>(std::make_unique<engine::SdlGlWindow>(
        engine::WindowSettings{.width = 640, .height = 200, .title = "cars"}));
    // Read before the backend is moved into the render system, since the local pointer is empty
    // afterwards. The drawable can differ in size from the window asked for.
    const glm::ivec2 size = backend->window().DrawableSize();
    auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
    engine::Screen::SetSize(size.x, size.y);

    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 1.6f, -3.0f});
    eye->transform()->LookAt({0, 0.2f, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(engine::Color(0, 0, 0));
    // Plain white ambient light adds no tint or shading of its own, so a body can be matched
    // against its material colour.
    engine::GameObject::Create("Sky")->AddComponent<engine::Light>(engine::Light::Type::Ambient,
                                                                   engine::Color::white());
    struct Shown {
        engine::Vector3 at;
        engine::Color body;
    };
    std::vector<Shown> shown;
    for (int number = 1; number <= 4; ++number) {
        for (int skin = 0; skin < 2; ++skin) {
            // Places the cars one unit apart, centred on x = 0: template 1 skin 0 is at -3.5 and
            // template 4 skin 1 is at 3.5.
            const float x = -3.5f + 1.0f * static_cast<float>((number - 1) * 2 + skin);
            engine::GameObject* car = engine::Instantiate(scenes::CarTemplate(number));
            car->transform()->SetPosition({x, 0, 0});
            // Has to be set before the first frame, when the car starts and shows the chosen skin.
            car->GetComponent<VehicleMovement>()->carSkin = skin;
            engine::Transform* skins = car->transform()->Find("Vehicle/Vehicles");
            engine::Transform* body = skins->GetChild(skin)->GetChild(0);
            shown.push_back({body->position(),
                             body->gameObject()->GetComponent<engine::MeshRenderer>()->color()});
        }
    }
    engine.RunFrame(1.0f / 60);  // the cars start and show their skin
    // The capture is requested first and filled by the frame that follows, so TakeCapture has to
    // come after RunFrame.
    render.CaptureNextFrame();
    engine.RunFrame(1.0f / 60);
    engine::PixelImage image;
    ASSERT_TRUE(render.TakeCapture(image));
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(engine::WritePng(dir.path() / "cars.png", image, error)) << error;

    // The body colour shows somewhere near where the body stands.
    for (const Shown& car : shown) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(car.at);
        int matching = 0;
        // Searches a square of 25 by 25 pixels, since the wheels or another part may cover the
        // exact centre. More than 20 of its 625 pixels must match.
        for (int dy = -12; dy <= 12; ++dy) {
            for (int dx = -12; dx <= 12; ++dx) {
                const int x = static_cast<int>(screen.x) + dx;
                // Screen y counts up from the bottom while image rows count down from the top: in
                // an image 200 high, screen y 50 is row 149.
                const int y = image.height - 1 - static_cast<int>(screen.y) + dy;
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
                    continue;
                }
                const std::uint8_t* p = image.At(x, y);
                // Each channel may be off by just under 5 of 255, which leaves room for rounding
                // in the render.
                const bool same = std::abs(p[0] - car.body.r * 255) < 5 &&
                                  std::abs(p[1] - car.body.g * 255) < 5 &&
                                  std::abs(p[2] - car.body.b * 255) < 5;
                matching += same ? 1 : 0;
            }
        }
        EXPECT_GT(matching, 20) << "car at x " << car.at.x;
    }
}

}  // namespace
}  // namespace loopvard
