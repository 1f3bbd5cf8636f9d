/*
 * Renders the world scenes in a real window and judges the look from captured pixels. A helper
 * loads a scene, lets it settle for half a second and hands back a frame; it also predicts what a
 * flat colour becomes under the scene's lights, so that expected and captured colours can be
 * compared. The first test counts background, water and sand pixels over whole frames, and the
 * second swaps in an overhead camera and samples along the joints between tiles. Both need a
 * display and skip without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "level/SceneLookup.h"
#include "scenes/WorldLooks.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

using Rgb = glm::ivec3;

// Takes the first three bytes of the pixel as red, green and blue. The coordinates are passed
// straight on, so callers keep x and y inside the image; y counts rows from the top.
Rgb PixelAt(const engine::PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

// The limit applies to each channel separately and is inclusive: with a tolerance of 3, a channel
// at 100 matches 97 to 103, and one channel outside that is enough to fail.
bool Near(Rgb a, Rgb b, int tolerance) {
    const Rgb d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

// A world scene, its level built, in a real window (Xvfb in CI).
class WorldInWindow {
public:
    WorldInWindow(const char* scene, int world, int width, int height) {
        // These are globals shared by the whole test program, so they are set before the scene
        // loads and picks its level from them.
        VolatileGameValues::currentWorldNumber = world;
        VolatileGameValues::difficultyLevel = 1;
        VolatileGameValues::currentLevelNumber = 1;
        auto backend =
            std::make_unique<engine::GlRenderBackend>(std::make_unique<engine::SdlGlWindow>(
                engine::WindowSettings{.width = width, .height = height, .title = scene}));
        // The size must be read here, before the backend is moved into the render system. It is
        // the drawable size in pixels, which can differ from the requested window size.
        const glm::ivec2 size = backend->window().DrawableSize();
        render_ = &engine_.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
        engine::Screen::SetSize(size.x, size.y);
        scenes::RegisterWorldScenes(engine_.scenes());
        EXPECT_TRUE(engine_.scenes().LoadScene(scene));
        for (int i = 0; i < 30; ++i) {
            engine_.RunFrame(1.0f / 60.0f);
        }
    }

    // The request has to come before the frame, since the image is filled while that frame runs;
    // each capture therefore advances the scene by one sixtieth of a second.
    engine::PixelImage Capture(const std::string& name) {
        render_->CaptureNextFrame();
        engine_.RunFrame(1.0f / 60.0f);
        engine::PixelImage image;
        EXPECT_TRUE(render_->TakeCapture(image));
        std::string error;
        EXPECT_TRUE(engine::WritePng(dir_.path() / (name + ".png"), image, error)) << error;
        return image;
    }

    // A colour as the scene's lights show a surface facing up.
    Rgb LitFacingUp(engine::Color c) const {
        const engine::Lighting light = render_->BuildFrame().lighting;
        // For a surface whose normal is straight up, the diffuse factor is the negated y of the
        // light direction. A light with y of -0.5 adds half its colour to the ambient part, and
        // one shining upwards adds nothing.
        const glm::vec3 shade = light.ambient + light.color * std::max(0.0f, -light.direction.y);
        const glm::vec3 lit = glm::min(glm::vec3(c.r, c.g, c.b) * shade, glm::vec3(1.0f));
        return Rgb(glm::round(lit * 255.0f));
    }

private:
    // Declared before the engine because the engine's options read its path; members are destroyed
    // in reverse, so the engine also goes first.
    test::TempDir dir_;
    engine::Engine engine_{engine::EngineOptions{.seed = 5, .persistentDataPath = dir_.str()}};
    // Not owned: the engine holds the system, and this pointer is set once the constructor has
    // added it.
    engine::RenderSystem* render_ = nullptr;
};

struct ViewCase {
    const char* scene;
    int world;
    const scenes::WorldLook* look;
    int width;
    int height;
};

// The overhead test picks entries 0 and 2 by index to get one view per world, so reordering the
// rows changes what it covers.
const ViewCase VIEWS[] = {
    {"SeasidePark", 1, &scenes::SEASIDE_LOOK, 540, 960},
    {"SeasidePark", 1, &scenes::SEASIDE_LOOK, 1280, 720},
    {"PiratesBay", 2, &scenes::PIRATES_LOOK, 540, 960},
    {"PiratesBay", 2, &scenes::PIRATES_LOOK, 1280, 720},
};

// The world stands in its water, with sand around the board: the plain
// background colour shows nowhere.
TEST(WorldLookWindow, TheBoardStandsOnSandInTheWaterWithNoBackgroundShowing) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    for (const ViewCase& view : VIEWS) {
        SCOPED_TRACE(std::string(view.scene) + " " + std::to_string(view.width) + "x" +
                     std::to_string(view.height));
        WorldInWindow world(view.scene, view.world, view.width, view.height);
        const engine::PixelImage image = world.Capture("view");
        const engine::Color sky = view.look->skyColor;
        // The background is compared unlit, as the raw sky colour scaled to 255, while sand and
        // water go through the light calculation.
        const Rgb background(glm::round(glm::vec3(sky.r, sky.g, sky.b) * 255.0f));
        const Rgb sand = world.LitFacingUp(view.look->sand);
        const Rgb sea = world.LitFacingUp(view.look->sea);
        const Rgb shallows = world.LitFacingUp(view.look->shallows);
        int seen = 0;
        int water = 0;
        int beach = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Rgb p = PixelAt(image, x, y);
                seen += Near(p, background, 3) ? 1 : 0;
                water += Near(p, sea, 4) || Near(p, shallows, 4) ? 1 : 0;
                beach += Near(p, sand, 4) ? 1 : 0;
            }
        }
        const int pixels = image.width * image.height;
        EXPECT_EQ(seen, 0);
        // The thresholds scale with the window: at 540x960 there are 518400 pixels, so water must
        // exceed 10368 and sand 25920.
        EXPECT_GT(water, pixels / 50);
        EXPECT_GT(beach, pixels / 20);
    }
}

// Straight down over the bare board: along every joint between two tiles
// only those tiles' colours show, never what lies under them.
TEST(WorldLookWindow, SeenFromAboveTheTilesCloseEveryJoint) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    for (const ViewCase& view : {VIEWS[0], VIEWS[2]}) {
        SCOPED_TRACE(view.scene);
        WorldInWindow world(view.scene, view.world, 600, 600);
        engine::Transform* scene = FindRootObject("Scene")->transform();
        for (const char* busy : {"Track", "TrackNature", "Cars", "DepotContainer"}) {
            scene->Find(busy)->gameObject()->SetActive(false);
        }
        // Building the level may have switched off the tiles under the depot. With the depot
        // hidden they must return, or the gap would count as an open joint.
        for (engine::Transform* tile : scene->Find("Ground")->children()) {
            tile->gameObject()->SetActive(true);
        }
        const scenes::WorldLook& look = *view.look;
        // The look lists tile centres, so one unit is added beyond the outermost centre on each
        // side: centres from -4 to 4 give a width of 10.
        const float width = look.columns.back() - look.columns.front() + 2.0f;
        const float depth = look.rows.back() - look.rows.front() + 2.0f;
        const float midX = (look.columns.back() + look.columns.front()) / 2.0f;
        const float midZ = (look.rows.back() + look.rows.front()) / 2.0f;
        engine::GameObject* eye = engine::GameObject::Create("Overhead");
        eye->transform()->SetPosition({midX, 30, midZ});
        eye->transform()->SetEulerAngles({90, 0, 0});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // An orthographic size is half the visible height. The window is square, so half the
        // larger side fits both directions, with 0.2 units to spare.
        camera->SetOrthographicSize(std::max(width, depth) / 2.0f + 0.2f);
        camera->SetDepth(10);
        const engine::PixelImage image = world.Capture("overhead");
        const auto at = [&](float x, float z) {
            const engine::Vector3 s = camera->WorldToScreenPoint({x, 0, z});
            // Screen y grows upwards and image rows grow downwards, hence the flip: in a 600 pixel
            // high image, screen y 0 is row 599.
            return PixelAt(image, static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
        };
        // Between two tiles, every channel lies within those tiles' own.
        const auto between = [](Rgb p, Rgb a, Rgb b) {
            // The margin of 6 absorbs blending and rounding: tiles with 200 and 180 in a channel
            // allow 174 to 206 on the joint.
            const Rgb low = glm::min(a, b) - Rgb(6);
            const Rgb high = glm::max(a, b) + Rgb(6);
            return glm::all(glm::greaterThanEqual(p, low)) && glm::all(glm::lessThanEqual(p, high));
        };
        int samples = 0;
        int open = 0;
        // Compares the point on the joint with one point on each side of it; the offset runs
        // across the joint and must stay within the neighbouring tiles.
        const auto check = [&](float x, float z, glm::vec2 across) {
            const Rgb a = at(x - across.x, z - across.y);
            const Rgb b = at(x + across.x, z + across.y);
            ++samples;
            open += between(at(x, z), a, b) ? 0 : 1;
        };
        for (std::size_t i = 0; i + 1 < look.columns.size(); ++i) {
            const float x = (look.columns[i] + look.columns[i + 1]) / 2.0f;
            for (float z = look.rows.front() - 0.8f; z < look.rows.back() + 0.8f; z += 0.1f) {
                check(x, z, {0.5f, 0.0f});
            }
        }
        for (std::size_t i = 0; i + 1 < look.rows.size(); ++i) {
            const float z = (look.rows[i] + look.rows[i + 1]) / 2.0f;
            for (float x = look.columns.front() - 0.8f; x < look.columns.back() + 0.8f; x += 0.1f) {
                check(x, z, {0.0f, 0.5f});
            }
        }
        // Guards against an empty pass: without samples the count of open joints would be zero
        // too.
        EXPECT_GT(samples, 300);
        EXPECT_EQ(open, 0) << "of " << samples;
    }
}

}  // namespace
}  // namespace loopvard
