/*
 * Assembles the two playable worlds from one shared routine, with a WorldLook supplying the grid,
 * colours and camera size that set them apart. Building runs from the scene's objects through
 * lights, camera, sound and canvases to the scripts object, whose session receives the object
 * templates and the level to load. That order matters, because some later parts look up earlier
 * ones while they are being made. The starting level is kept in a file-wide value that has to be
 * set before a world is built.
 */
#include "scenes/WorldScenes.h"

#include <string>

#include "builder/BuildManager.h"
#include "builder/BuilderAchievementProgress.h"
#include "builder/BuilderAchievements.h"
#include "builder/LevelBuilder.h"
#include "builder/NatureBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "hud/PuzzleAchievementProgress.h"
#include "hud/PuzzleAchievements.h"
#include "level/CameraManager.h"
#include "level/GameManager.h"
#include "level/TouchHandler.h"
#include "menus/GameReviewManager.h"
#include "park/PiratesBayGameManager.h"
#include "ride/LevelTester.h"
#include "scenes/AuthoringPanel.h"
#include "scenes/BuilderSaveLoadCanvas.h"
#include "scenes/BuilderScene.h"
#include "scenes/CarTemplates.h"
#include "scenes/LevelCanvas.h"
#include "scenes/LoadingScreen.h"
#include "scenes/NatureTemplates.h"
#include "scenes/ParkScene.h"
#include "scenes/PiratesBayExtras.h"
#include "scenes/SceneParts.h"
#include "scenes/SettingsCanvas.h"
#include "scenes/ShopScreens.h"
#include "scenes/Surroundings.h"
#include "scenes/TrackTemplates.h"
#include "scenes/WorldLooks.h"
#include "services/AudioManager.h"
#include "services/SceneAudio.h"
#include "services/VibrationManager.h"
#include "state/LoadGame.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace primitives = engine::primitives;

// Outlives any one scene: a later build reads the same level and authoring flag unless
// SetWorldSceneStart has replaced them.
WorldSceneStart sceneStart;

// Tiles fill their cells edge to edge: a joint between them would show
// whatever lies below.
constexpr glm::vec3 TILE_SIZE{2.0f, 0.2f, 2.0f};

std::string Number(float v) {
    // The cast drops any fraction, so -4.0 becomes "-4". Cells must sit on whole coordinates, or
    // two of them could end up with the same name.
    const int i = static_cast<int>(v);
    return std::to_string(i);
}

// Ground tiles, one per cell. The tiles a depot covers begin with the prefix
// the level build hides for that depot place.
std::string TileName(const WorldLook& look, float x, float z) {
    const std::string cell = "(" + Number(x) + "," + Number(z) + ")";
    // In the first world (2,-4) becomes "x2_Tile(2,-4)", while the corner (4,-4) falls through to
    // the plain "Tile(4,-4)". Comparing floats exactly works because the grids hold small whole
    // numbers.
    if (z == -4.0f && x != look.depotEdgeX && x != -look.depotEdgeX) {
        return "x" + Number(x) + "_Tile" + cell;
    }
    // Just the positive edge column gets the row letter: (4,2) gives "y2_Tile(4,2)" in the first
    // world and (5,2) gives "z2_Tile(5,2)" in the second. The corners at z -4 and 4 keep the plain
    // name.
    if (x == look.depotEdgeX && z != -4.0f && z != 4.0f) {
        return std::string(look.rowLetter) + Number(z) + "_Tile" + cell;
    }
    return "Tile" + cell;
}

void BuildGround(const WorldLook& look, engine::Transform* scene) {
    GameObject* ground = AddEmpty("Ground", scene);
    int index = 0;
    for (float x : look.columns) {
        for (float z : look.rows) {
            // The index runs on across columns, so the checkerboard depends on an odd number of
            // rows. With five rows the second column starts at index 5 and takes the other colour;
            // an even number would give stripes.
            const Color colour = (index++ % 2 == 0) ? look.tileColor : look.tileColorAlt;
            // Centred at y -0.1, a tile 0.2 high has its top at y 0 and its underside at -0.2,
            // just above the ground plane at -0.21.
            AddMesh(TileName(look, x, z), ground->transform(), primitives::Box(TILE_SIZE), colour,
                    {x, -0.1f, z});
        }
    }
    // Extra cells stay out of the alternation and take the main tile colour. The second world's
    // pair at z 6 are named "Tile(-1,6)" and "Tile(1,6)".
    for (const auto& extra : look.extraCells) {
        AddMesh(TileName(look, extra[0], extra[1]), ground->transform(), primitives::Box(TILE_SIZE),
                look.tileColor, {extra[0], -0.1f, extra[1]});
    }
    // Touch input tells the ground by the name of its collider's parent.
    GameObject* touchable = AddMesh("GroundTouchable", scene, primitives::Plane(60, 60),
                                    look.groundColor, {0, -0.21f, 0});
    // The collider sits on a child of its own so that its parent is "GroundTouchable", the name
    // touch input goes by. Moving it onto the plane itself would change the parent to the scene
    // root.
    auto* collider =
        AddEmpty("GroundCollider", touchable->transform())->AddComponent<engine::BoxCollider>();
    collider->size = {60, 0.01f, 60};
}

// Fills the session with recipes, which are called later to make objects. Colours come from the
// look, so both worlds share the shapes and sizes given here.
void SetTemplates(GameManager& session, const WorldLook& look) {
    session.rideVehicle1Prefab = CarTemplate(1);
    session.rideVehicle2Prefab = CarTemplate(2);
    session.rideVehicle3Prefab = CarTemplate(3);
    session.rideVehicle4Prefab = CarTemplate(4);
    session.flatStraightTrack = TrackPieceTemplate("StraightFlat");
    session.flatTurnTrack = TrackPieceTemplate("TurnFlat");
    session.hill1mTrack = TrackPieceTemplate("Hill1m");
    session.hill2mTrack = TrackPieceTemplate("Hill2m");
    session.hill3mTrack = TrackPieceTemplate("Hill3m");
    session.hill4mTrack = TrackPieceTemplate("Hill4m");
    session.straightMiddleSupports = StraightMiddleSupportsTemplate();
    session.straightTunnelSupports = StraightTunnelSupportsTemplate();
    session.turnMiddleSupports = TurnMiddleSupportsTemplate();
    // The pointers let one loop fill eight separately named fields: index 0 goes to the fields
    // ending in 1, index 3 to those ending in 4.
    engine::Recipe* straightFloor[] = {
        &session.straightBottomSupports1, &session.straightBottomSupports2,
        &session.straightBottomSupports3, &session.straightBottomSupports4};
    engine::Recipe* turnFloor[] = {&session.turnBottomSupports1, &session.turnBottomSupports2,
                                   &session.turnBottomSupports3, &session.turnBottomSupports4};
    for (int skin = 0; skin < 4; ++skin) {
        *straightFloor[skin] = StraightBottomSupportsTemplate(skin);
        *turnFloor[skin] = TurnBottomSupportsTemplate(skin);
    }
    session.tree01 = TreeTemplate("Trees01", 1.4f, look.leaves[0]);
    session.tree02 = TreeTemplate("Trees02", 1.9f, look.leaves[1]);
    session.tree03 = TreeTemplate("Trees03", 1.1f, look.leaves[2]);
    session.rock01 = RockTemplate("RockGroup01", {1.0f, 0.8f, 1.2f}, look.stone);
    session.rock02 = RockTemplate("RockGroup02", {1.4f, 0.6f, 1.0f}, look.stone);
    session.straightVerticalTunnel =
        StraightTunnelTemplate("TunnelVerticalContainer", 1.0f, 0, look.tunnel);
    session.tunnelStraightHorizontal =
        StraightTunnelTemplate("TunnelStraightHorizontal", 1.0f, 90, look.tunnel);
    session.shortVerticalTunnel =
        StraightTunnelTemplate("ShortVerticalTunnel", 0.5f, 0, look.tunnel);
    session.shorHorizontalTunnel =
        StraightTunnelTemplate("ShortHorizontalTunnel", 0.5f, 90, look.tunnel);
    // Each turn tunnel is made for one turn of the bend it covers.
    session.turnTunnel01 = TurnTunnelTemplate("TurnTunnel01", 0, look.tunnel);
    session.turnTunnel02 = TurnTunnelTemplate("TurnTunnel02", 270, look.tunnel);
    session.turnTunnel03 = TurnTunnelTemplate("TurnTunnel03", 90, look.tunnel);
    session.turnTunnel04 = TurnTunnelTemplate("TurnTunnel04", 180, look.tunnel);
    // The first three builder trees and both builder rocks repeat the sizes and colours of the
    // session's own, so change them together. The look has three leaf colours, so the fourth tree
    // reuses the first.
    session.builderTree01 = BuilderTreeTemplate("BuilderTree01", 1.4f, look.leaves[0]);
    session.builderTree02 = BuilderTreeTemplate("BuilderTree02", 1.9f, look.leaves[1]);
    session.builderTree03 = BuilderTreeTemplate("BuilderTree03", 1.1f, look.leaves[2]);
    session.builderTree04 = BuilderTreeTemplate("BuilderTree04", 2.3f, look.leaves[0]);
    session.builderRock01 = BuilderRockTemplate("BuilderRock01", {1.0f, 0.8f, 1.2f}, look.stone);
    session.builderRock02 = BuilderRockTemplate("BuilderRock02", {1.4f, 0.6f, 1.0f}, look.stone);
}

void BuildWorld(const WorldLook& look) {
    GameObject* scene = GameObject::Create("Scene");
    AddEmpty("Track", scene->transform());
    AddEmpty("TrackNature", scene->transform());
    AddEmpty("Cars", scene->transform());
    GameObject* depot = AddEmpty("DepotContainer", scene->transform());
    // DepotTemplate returns a recipe; the second pair of parentheses runs it and makes the depot.
    DepotTemplate("Depot0", look.depotRoof)()->transform()->SetParent(depot->transform(), false);
    AddGatheringPoint(depot->transform());
    DepotTemplate("Depot90", look.depotRoofAlt)()->transform()->SetParent(depot->transform(),
                                                                          false);
    if (look.world == 2) {
        AddDepotCannon(depot->transform());
    }
    BuildGround(look, scene->transform());
    BuildPark(look, scene->transform());
    if (look.world == 2) {
        AddPirateShips(look, scene->transform());
    }
    AddBuilderObjects(scene->transform());
    BuildSurroundings(look);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<engine::Light>(engine::Light::Type::Directional, look.sunColor, 1.0f);
    GameObject::Create("Ambient")->AddComponent<engine::Light>(engine::Light::Type::Ambient,
                                                               look.ambientColor, 0.45f);

    GameObject* rig = GameObject::Create("CameraManager");
    rig->AddComponent<CameraManager>();
    // Equal height and distance give a view tilted 45 degrees down at the origin. The projection
    // is orthographic, so the size set below decides how much of the board shows, and moving the
    // camera back would not.
    GameObject* cameraObject = AddEmpty("Main Camera", rig->transform(), {0, 16, -16});
    cameraObject->transform()->LookAt(Vector3::zero());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(look.orthographicSize);
    camera->SetBackgroundColor(look.skyColor);
    camera->SetMainCamera(true);

    // Made ahead of the canvases because the loading screen is handed this object's mixer. The
    // object must carry an AudioManager, since the pointer is used without a check.
    GameObject* audio = CreateSceneAudio();
    // Before the level canvas, whose buttons find the settings panel when made.
    BuildSettingsCanvas(false);
    BuildLevelCanvas();
    BuildBuilderSaveLoadCanvas();
    BuildLoadingScreenCanvas(audio->GetComponent<AudioManager>()->audioMixer);
    if (look.world == 2) {
        GameObject::Create("PiratesBayScripts")->AddComponent<PiratesBayGameManager>();
    }

    // AudioManager::GetGameManager searches the scene's root objects for this exact name, so the
    // object has to stay a root and keep it.
    GameObject* scripts = GameObject::Create("RuntimeScripts");
    scripts->AddComponent<VibrationManager>();
    scripts->AddComponent<GameReviewManager>();
    scripts->AddComponent<loopvard::LoadGame>();
    SetBuilderTemplates(*scripts->AddComponent<BuildManager>(),
                        *scripts->AddComponent<LevelBuilder>());
    scripts->AddComponent<NatureBuilder>();
    scripts->AddComponent<BuilderAchievements>();
    scripts->AddComponent<BuilderAchievementProgress>();
    scripts->AddComponent<PuzzleAchievements>();
    scripts->AddComponent<PuzzleAchievementProgress>();
    AddEmpty("TouchInput", scripts->transform())->AddComponent<TouchHandler>();
    auto* session = scripts->AddComponent<GameManager>();
    // The values are copied into the session, so changing the start afterwards does not affect a
    // world already built.
    session->loadDifficulty = sceneStart.difficulty;
    session->loadLevel = sceneStart.level;
    // A screen wider than tall runs the scene in landscape.
    session->runInLandscapeMode = engine::Screen::width() > engine::Screen::height();
    session->sceneTransform = scene->transform();
    SetTemplates(*session, look);
    if (look.world == 2) {
        // Runs once SetTemplates has filled the session it is given.
        AddSceneryCannons(*session);
    }
    // The solver finds the session and its pieces when it is made.
    auto* tester = scripts->AddComponent<LevelTester>();
    ConnectAuthoringPanel(*tester, sceneStart.authoring);
    // After the sound and the haptics, which its buttons look up.
    BuildShop(false);
}

}  // namespace

void SetWorldSceneStart(WorldSceneStart start) {
    // Just stores the value; call it before the scene is built.
    sceneStart = start;
}

void BuildSeasideParkScene() {
    BuildWorld(SEASIDE_LOOK);
}

void BuildPiratesBayScene() {
    BuildWorld(PIRATES_LOOK);
}

void RegisterWorldScenes(engine::SceneManager& scenes) {
    // AudioManager::Start compares the active scene's name with these two strings to start the
    // chain lift sound, so a rename has to be made there too.
    scenes.RegisterScene("SeasidePark", BuildSeasideParkScene);
    scenes.RegisterScene("PiratesBay", BuildPiratesBayScene);
}

}  // namespace loopvard::scenes
