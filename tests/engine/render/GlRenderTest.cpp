/*
 * Draws small scenes in a real OpenGL window and compares single pixels with colours worked out by
 * hand. The first test also writes the picture to a PNG and reads it back; the others share a
 * scene helper that captures a frame directly. Together they cover flat colour, transparency,
 * overlays, sunlight by angle, textures, camera order and changed meshes. Screen points count y
 * from the bottom and images from the top, so each lookup by screen point flips y.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Plain ints, so the differences taken in comparisons cannot wrap as bytes would.
struct Rgb {
    int r, g, b;
};

// Expects four bytes a pixel and rows without padding. In a picture 120 wide, pixel (5, 195)
// starts at byte (195 * 120 + 5) * 4 = 93620. The caller keeps x and y inside the picture.
Rgb PixelAt(const unsigned char* pixels, int width, int x, int y) {
    const unsigned char* p = pixels + (y * width + x) * 4;
    return {p[0], p[1], p[2]};
}

// Allows 3 of 255 per channel for rounding.
void ExpectNear(Rgb actual, Rgb expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 3) << where;
    EXPECT_NEAR(actual.g, expected.g, 3) << where;
    EXPECT_NEAR(actual.b, expected.b, 3) << where;
}

// Draws a known scene in a real window (Xvfb in CI), writes the PNG and
// checks its pixels after reading the file back.
TEST(GlRender, KnownSceneLandsInThePng) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    Engine engine;
    auto backend = std::make_unique<GlRenderBackend>(std::make_unique<SdlGlWindow>(
        WindowSettings{.width = 120, .height = 200, .title = "render test"}));
    // Taken before the backend is moved into the render system.
    const glm::ivec2 size = backend->window().DrawableSize();
    auto& render = engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    // The camera works out screen points from this size. It has to match the drawn pixels, or the
    // lookups below would land beside their targets.
    Screen::SetSize(size.x, size.y);

    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0, 0, 1));
    // Full white ambient and no sun: surfaces show their colour exactly.
    GameObject::Create("Sky")->AddComponent<Light>(Light::Type::Ambient, Color::white());
    // One mesh serves all three boxes, which differ only in transform and colour.
    MeshPtr box = Mesh::Create(primitives::Box({1, 1, 1}));
    GameObject* red = GameObject::Create("Red");
    red->transform()->SetPosition({0, 0, 5});
    red->transform()->SetEulerAngles({0, 30, 0});
    red->AddComponent<MeshRenderer>(box, Color::red());
    // Up and to the right of the view.
    GameObject* yellow = GameObject::Create("Yellow");
    yellow->transform()->SetPosition({1.2f, 1.8f, 5});
    yellow->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    yellow->AddComponent<MeshRenderer>(box, Color(1, 1, 0));
    // A half-transparent white slab in front of the red box's lower half.
    GameObject* glass = GameObject::Create("Glass");
    // At z 3 it stands between the camera and the red box. It covers y -0.3 to 0, so pure red has
    // to be sampled above the middle.
    glass->transform()->SetPosition({0, -0.15f, 3});
    glass->transform()->SetLocalScale({3, 0.3f, 0.1f});
    glass->AddComponent<MeshRenderer>(box, Color(1, 1, 1, 0.5f));
    // A green overlay square in the lower-left corner.
    struct Corner : OverlaySource {
        void BuildOverlay(std::vector<OverlayQuad>& quads, glm::ivec2) override {
            OverlayQuad q;
            // In pixels from the lower-left corner of the screen: a square of 20 by 20.
            q.corners = {glm::vec2{0, 0}, glm::vec2{0, 20}, glm::vec2{20, 20}, glm::vec2{20, 0}};
            q.color = {0, 1, 0, 1};
            quads.push_back(q);
        }
    } corner;
    // Handed over by address, so the source has to be alive while the frame is drawn.
    render.AddOverlaySource(&corner);

    render.CaptureNextFrame();
    engine.RunFrame(1.0f / 60);
    PixelImage image;
    ASSERT_TRUE(render.TakeCapture(image));
    ASSERT_EQ(image.width, size.x);
    ASSERT_EQ(image.height, size.y);

    loopvard::test::TempDir dir;
    const auto file = dir.path() / "scene.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, image, error)) << error;
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which the byte steps in
    // PixelAt rely on.
    unsigned char* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(w, size.x);
    ASSERT_EQ(h, size.y);
    // Rows are top first: y counts down from the top of the screen.
    ExpectNear(PixelAt(png, w, w / 2, h / 2 - h / 20), {255, 0, 0}, "box in the centre");
    // 25 rows from the bottom is above the overlay's 20, and in the middle of the picture rather
    // than its corner.
    ExpectNear(PixelAt(png, w, w / 2, h - 25), {0, 0, 255}, "background below the box");
    ExpectNear(PixelAt(png, w, w - 2, 2), {0, 0, 255}, "background top right");
    ExpectNear(PixelAt(png, w, 5, h - 5), {0, 255, 0}, "overlay lower left");
    // The yellow box: x right, y up.
    const float ys = static_cast<float>(h) / 2.0f;
    // The camera itself says where the box should be, so this also checks that its projection
    // matches the drawn one.
    const Vector3 at = camera->WorldToScreenPoint({1.2f, 1.8f, 5});
    EXPECT_GT(at.x, w / 2.0f);
    EXPECT_GT(at.y, ys);
    // Screen y counts up and rows count down: with 200 rows, y 0 is row 199.
    ExpectNear(PixelAt(png, w, static_cast<int>(at.x), h - 1 - static_cast<int>(at.y)),
               {255, 255, 0}, "small box up right");
    // Glass blends white over the red box: pink.
    const Vector3 glassAt = camera->WorldToScreenPoint({0, -0.15f, 3});
    const Rgb pink =
        PixelAt(png, w, static_cast<int>(glassAt.x), h - 1 - static_cast<int>(glassAt.y));
    // Half white over red keeps red at 255 and brings green and blue to half of 255, about 128.
    EXPECT_NEAR(pink.r, 255, 3);
    EXPECT_NEAR(pink.g, 128, 4);
    EXPECT_NEAR(pink.b, 128, 4);
    // stb_image allocated the pixels, so they are given back through its own function.
    stbi_image_free(png);
}

// A window with a render system, sized to its drawable area.
struct GlScene {
    // The window's size is read before the backend is moved away, and Screen is set last, so
    // cameras made afterwards agree with the captured pixels.
    GlScene() {
        auto backend = std::make_unique<GlRenderBackend>(std::make_unique<SdlGlWindow>(
            WindowSettings{.width = 160, .height = 160, .title = "render test"}));
        size = backend->window().DrawableSize();
        render = &engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
        Screen::SetSize(size.x, size.y);
    }

    // Runs one engine frame per call, so a test can change the scene between two calls and compare
    // the pictures.
    PixelImage Frame() {
        render->CaptureNextFrame();
        engine.RunFrame(1.0f / 60);
        PixelImage image;
        EXPECT_TRUE(render->TakeCapture(image));
        return image;
    }

    // Pixel at a screen point (y up).
    static Rgb At(const PixelImage& image, Vector3 screen) {
        // Cuts the screen point down to a whole pixel and flips y. The point must lie within the
        // picture.
        const std::uint8_t* p =
            image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
        return {p[0], p[1], p[2]};
    }

    Engine engine;
    glm::ivec2 size{0};
    // Borrowed: the engine holds the system, so this is valid as long as the engine is.
    RenderSystem* render = nullptr;
};

TEST(GlRender, SunShadesFacesByTheirAngle) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    GlScene scene;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // The sun shines along +z, straight into the faces the camera sees head on.
    GameObject::Create("Sun")->AddComponent<Light>(Light::Type::Directional, Color::white(), 0.5f);
    GameObject::Create("Sky")->AddComponent<Light>(Light::Type::Ambient,
                                                   Color(0.25f, 0.25f, 0.25f));
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0, 5});
    // Turned by 60 degrees, two side faces look towards the camera, with cosines of 0.5 and about
    // 0.87 to the sun.
    box->transform()->SetEulerAngles({0, 60, 0});
    box->AddComponent<MeshRenderer>(Mesh::Create(primitives::Box({1.5f, 1.5f, 1.5f})),
                                    Color::white());
    const PixelImage image = scene.Frame();

    int facesSeen = 0;
    for (const Vector3 side :
         {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
        const Vector3 normal = box->transform()->rotation() * side;
        // The camera looks along +z, so a face it can see has a normal with negative z.
        if (normal.z >= 0.0f) {
            continue;  // turned away from the camera
        }
        ++facesSeen;
        const float light = 0.25f + 0.5f * -normal.z;  // ambient + sun * cos
        // The two faces give 0.25 + 0.5 * 0.5 = 0.5, about 128, and 0.25 + 0.5 * 0.866 = 0.683,
        // about 174. Adding 0.5 rounds to the nearest whole value.
        const int expected = static_cast<int>(light * 255.0f + 0.5f);
        // The box is 1.5 wide, so 0.75 along the normal from its centre is the middle of the face.
        const Rgb p = GlScene::At(
            image, camera->WorldToScreenPoint(box->transform()->position() + normal * 0.75f));
        EXPECT_NEAR(p.r, expected, 3) << "face " << side.x << " " << side.z;
        EXPECT_NEAR(p.g, expected, 3);
        EXPECT_NEAR(p.b, expected, 3);
    }
    // Makes sure that the loop did check faces and did not skip them all.
    EXPECT_EQ(facesSeen, 2);
}

TEST(GlRender, TexturedMeshesShowTheirPictureByTextureCoordinatesAndBlend) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    GlScene scene;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0, 0, 1));
    GameObject::Create("Sky")->AddComponent<Light>(Light::Type::Ambient, Color::white());
    // A square facing the camera, its picture's top row at the top.
    MeshData square;
    square.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    // Pointing back at the camera, against the view along +z.
    square.normals.assign(4, {0, 0, -1});
    square.triangles = {0, 1, 2, 0, 2, 3};
    // In vertex order from the lower left. The upper corners get v 0, so the first row of texels
    // lands at the top.
    square.uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // Quarters, top row: white, clear; bottom row: green, half-clear white.
    // Eight texels wide, so the quarters' middles are clear of filtering.
    const std::uint8_t quarters[4][4] = {
        {255, 255, 255, 255}, {0, 0, 0, 0}, {0, 255, 0, 255}, {255, 255, 255, 128}};
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Picks the quarter by halves of the picture: texel (6, 1) gives 0 * 2 + 1, the clear
            // one, and texel (2, 5) gives 1 * 2 + 0, green.
            const std::uint8_t* q = quarters[(y / 4) * 2 + x / 4];
            rgba.insert(rgba.end(), q, q + 4);
        }
    }
    // The bytes are moved into the call, so rgba is not to be used afterwards.
    TexturePtr picture = Texture::Create(8, 8, std::move(rgba));
    GameObject* shown = GameObject::Create("Picture");
    shown->transform()->SetPosition({0, 0, 5});
    auto* renderer = shown->AddComponent<MeshRenderer>(Mesh::Create(square), Color::white());
    renderer->SetTexture(picture);
    const PixelImage image = scene.Frame();
    // Takes world x and y on the square's plane at z 5. The calls below aim at the middle of each
    // quarter.
    const auto at = [&](float x, float y) {
        return GlScene::At(image, camera->WorldToScreenPoint({x, y, 5}));
    };
    ExpectNear(at(-0.5f, 0.5f), {255, 255, 255}, "upper left");
    ExpectNear(at(0.5f, 0.5f), {0, 0, 255}, "upper right is clear");
    ExpectNear(at(-0.5f, -0.5f), {0, 255, 0}, "lower left");
    // An alpha of 128 mixes about half white into the blue background: red and green rise to 128,
    // blue stays at 255.
    ExpectNear(at(0.5f, -0.5f), {128, 128, 255}, "lower right blends");
}

TEST(GlRender, DeepestCameraIsSeenAndChangedMeshesAreUploadedAgain) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    GlScene scene;
    GameObject::Create("Sky")->AddComponent<Light>(Light::Type::Ambient, Color::white());
    auto* front = GameObject::Create("Front")->AddComponent<Camera>();
    // The other camera keeps its default depth and is created later, so being seen depends on
    // depth and not on creation order.
    front->SetDepth(1);
    front->SetBackgroundColor(Color(0, 0, 1));
    auto* back = GameObject::Create("Back")->AddComponent<Camera>();
    back->SetBackgroundColor(Color(1, 0, 0));
    MeshPtr mesh = Mesh::Create(primitives::Box({1, 1, 1}));
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0, 5});
    box->AddComponent<MeshRenderer>(mesh, Color(0, 1, 0));

    // Both cameras stand at the origin with the same view, so this point also serves after the
    // front one is switched off.
    const Vector3 centre = front->WorldToScreenPoint({0, 0, 5});
    // Close to the lower-left corner of the screen, where no box is drawn.
    const Vector3 corner{2, 2, 0};
    PixelImage image = scene.Frame();
    ExpectNear(GlScene::At(image, centre), {0, 255, 0}, "box");
    ExpectNear(GlScene::At(image, corner), {0, 0, 255}, "the deeper camera's background");

    // New geometry two units to the left: the old upload must not be drawn.
    MeshData moved = primitives::Box({1, 1, 1});
    // Shifts the vertices and leaves the transform alone, so the box can only appear elsewhere if
    // the new data is really used.
    for (glm::vec3& v : moved.vertices) {
        v.x -= 2.0f;
    }
    // Same mesh object, new contents: the renderer keeps its pointer and has to notice the change.
    mesh->SetData(std::move(moved));
    // With the front camera off, the other one's red background shows which camera drew the
    // picture.
    front->SetEnabled(false);
    image = scene.Frame();
    ExpectNear(GlScene::At(image, centre), {255, 0, 0}, "moved box leaves the centre");
    // The object is still at x 0, so the shifted vertices put the box's centre at x -2.
    ExpectNear(GlScene::At(image, back->WorldToScreenPoint({-2, 0, 5})), {0, 255, 0}, "moved box");
}

}  // namespace
}  // namespace engine
