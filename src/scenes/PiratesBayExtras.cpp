/*
 * Builds the pirate dressing of a world: a cannon in the station's roof, ships on two routes round
 * the island, and a cannon on the rocks that one scenery recipe makes. Both kinds of cannon come
 * from AddCannon, and each caller adds its own turret. The animation reaches the barrel by a path
 * of object names and reports back by a function name, so those strings must change together with
 * what they point at. AddSceneryCannons swaps a recipe instead of touching objects, so it has to
 * run before the rocks are made.
 */
#include "scenes/PiratesBayExtras.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "level/GameManager.h"
#include "park/PirateShipMovement.h"
#include "park/PiratesBayCannon.h"
#include "park/PiratesBayGameManager.h"
#include "scenes/ParkLayout.h"
#include "scenes/RouteSegments.h"
#include "scenes/SceneParts.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace primitives = engine::primitives;

constexpr Color IRON{0.18f, 0.18f, 0.2f};
constexpr Color BRASS{0.75f, 0.6f, 0.25f};
constexpr Color SMOKE{0.85f, 0.85f, 0.82f};
constexpr Color SHIP_HULL{0.4f, 0.24f, 0.12f};
constexpr Color SHIP_DECK{0.62f, 0.45f, 0.28f};
constexpr Color SAIL{0.95f, 0.93f, 0.86f};
constexpr Color FLAG{0.08f, 0.08f, 0.08f};
// Height of both ship routes; a ship's origin rides on it, so the hull dips below this level.
constexpr float SEA_Y = -0.15f;
// Serves as the clip's length, its last key and its event time. It must stay above 0.08, the time
// of the kick's key, to keep the keys in order.
constexpr float RECOIL_SECONDS = 0.45f;

// A shot: the barrel kicks back and settles; its end reports the shot.
engine::AnimatorControllerPtr CannonController(Vector3 barrelAt) {
    // Idle has no tracks and moves nothing, so Fire itself must bring the barrel back to rest.
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->name = "Idle";
    auto fire = std::make_shared<engine::AnimationClip>();
    fire->name = "Fire";
    fire->length = RECOIL_SECONDS;
    // The kick is not scaled with the cannon. For the depot's, barrelAt (0, -0.35, 0.14) goes to
    // (0, -0.37, 0.02).
    const Vector3 kicked = barrelAt + Vector3(0, -0.02f, -0.12f);
    // The path starts below the Animator's object and must match the names given in AddCannon.
    // Keys are full local positions, not offsets, so the first and last must equal barrelAt or the
    // barrel would jump. Only the barrel has a track; the muzzle and the smoke stay put.
    fire->tracks.push_back({"BarrelContainer/Barrel",
                            engine::AnimatedProperty::LocalPosition,
                            {{0.0f, {barrelAt.x, barrelAt.y, barrelAt.z}},
                             {0.08f, {kicked.x, kicked.y, kicked.z}},
                             {RECOIL_SECONDS, {barrelAt.x, barrelAt.y, barrelAt.z}}}});
    engine::ClipEvent shotEnd;
    shotEnd.time = RECOIL_SECONDS;
    shotEnd.functionName = "CannonFireAnimationComplete";
    fire->events.push_back(shotEnd);
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {
        {.name = "CannonFire", .type = engine::AnimatorControllerParameter::Type::Trigger}};
    c->states = {{"Idle", idle}, {"Fire", fire}};
    // Fire starts on the trigger alone. The way back has no condition and waits for the clip's
    // full length, so the event on its last moment belongs to the shot.
    c->transitions = {{"Idle", "Fire", {{engine::AnimatorCondition::Mode::If, "CannonFire"}}},
                      {"Fire", "Idle", {}, true, 1.0f}};
    return c;
}

// The parts every cannon shares: an animator, the shot's receiver, a barrel
// with smoke at its muzzle. The turret below is the caller's.
GameObject* AddCannon(const std::string& name, engine::Transform* parent, Vector3 at,
                      float barrelUp, float scale) {
    GameObject* cannon = AddEmpty(name, parent, at);
    // The barrel's rest position, handed to both the clip and the mesh so that the two agree.
    const Vector3 barrelAt{0, barrelUp, 0.1f * scale};
    // Each cannon gets a controller of its own, because the clip's keys hold this cannon's barrel
    // position.
    cannon->AddComponent<engine::Animator>()->runtimeAnimatorController =
        CannonController(barrelAt);
    cannon->AddComponent<PiratesBayCannon>();
    GameObject* barrel = AddEmpty("BarrelContainer", cannon->transform());
    AddMesh("Barrel", barrel->transform(), primitives::Cylinder(0.08f * scale, 0.6f * scale), IRON,
            barrelAt, {70, 0, 0});
    // Half the barrel's length along its tilted axis: 0.3 * (cos 70, sin 70) is about (0.10, 0.28)
    // in y and z. Change the tilt or the length and this offset must follow; the smoke lies on the
    // same line, half as far again.
    AddMesh("Muzzle", barrel->transform(), primitives::Cylinder(0.1f * scale, 0.06f * scale), BRASS,
            barrelAt + Vector3(0, 0.1f * scale, 0.28f * scale), {70, 0, 0});
    GameObject* smoke = AddEmitter("CannonSmoke", barrel->transform(), SMOKE,
                                   barrelAt + Vector3(0, 0.15f * scale, 0.42f * scale));
    // Replaces the emitter's default size: 0.42 for the depot's cannon, 0.27 for a rock's.
    smoke->GetComponent<engine::ParticleSystem>()->main.startSize = 0.3f * scale;
    return cannon;
}

// The bow points along local +z. The hull spans y from -0.125 to 0.225, so at SEA_Y its bottom
// lies at -0.275 and its top at 0.075.
GameObject* ShipModel(engine::Transform* parent) {
    GameObject* ship = AddEmpty("PirateShip", parent);
    engine::Transform* s = ship->transform();
    AddMesh("Hull", s, primitives::Box({0.7f, 0.35f, 1.8f}), SHIP_HULL, {0, 0.05f, 0});
    AddMesh("Bow", s, primitives::Box({0.5f, 0.3f, 0.5f}), SHIP_HULL, {0, 0.12f, 0.95f},
            {-20, 45, 0});
    AddMesh("Deck", s, primitives::Box({0.6f, 0.04f, 1.7f}), SHIP_DECK, {0, 0.24f, 0});
    AddMesh("Mast", s, primitives::Cylinder(0.04f, 1.5f), SHIP_DECK, {0, 0.95f, 0.1f});
    AddMesh("Sail", s, primitives::Box({0.9f, 0.7f, 0.03f}), SAIL, {0, 1.0f, 0.15f});
    AddMesh("Flag", s, primitives::Box({0.25f, 0.15f, 0.02f}), FLAG, {0.12f, 1.65f, 0.1f});
    return ship;
}

void AddShipRoute(engine::Transform* ships, const std::string& name, const ParkLayout& layout,
                  float pastBoard, std::initializer_list<int> startSegments) {
    GameObject* group = AddEmpty(name, ships);
    GameObject* track = AddEmpty("Track", group->transform());
    // The container, group and track all sit at their local origins, so the layout's centre needs
    // no conversion. Equal heights keep the route flat.
    AddLoopRoute(track->transform(), {layout.centre.x, SEA_Y, layout.centre.y},
                 layout.half.x + pastBoard, layout.half.y + pastBoard, {0, 0, 0, 0, 0});
    for (int start : startSegments) {
        GameObject* ship = ShipModel(group->transform());
        ship->AddComponent<PirateShipMovement>()->trackNumberToStartOn = start;
    }
}

}  // namespace

void AddDepotCannon(engine::Transform* depotContainer) {
    // Down, the turret lies flush with the station's roof; its column and the
    // barrel come out of it as it rises.
    GameObject* cannon = AddCannon("CannonContainer", depotContainer,
                                   {0, PiratesBayGameManager::CANNON_DOWN_Y, 0}, -0.35f, 1.4f);
    // The column's top, at -0.55, ends just inside the turret, whose underside is at -0.56, so no
    // gap shows between them.
    AddMesh("Column", cannon->transform(), primitives::Cylinder(0.16f, 1.0f), IRON, {0, -1.05f, 0});
    AddMesh("Turret", cannon->transform(), primitives::Cylinder(0.3f, 0.12f), BRASS, {0, -0.5f, 0});
    // Hides the barrel, muzzle and smoke together, while the turret and column stay visible.
    cannon->transform()->Find("BarrelContainer")->gameObject()->SetActive(false);
}

// Starts 0 and 2 lie two quarter turns apart, so the inner pair set out from opposite sides of the
// island.
void AddPirateShips(const WorldLook& look, engine::Transform* scene) {
    const ParkLayout layout = LayoutOf(look);
    GameObject* ships = AddEmpty("PirateShipsContainer", scene);
    // Close in, where the portrait screen shows the water above and below.
    AddShipRoute(ships->transform(), "InnerRoute", layout, 5.4f, {0, 2});
    // The routes run 1.2 apart where they cross the axes. With sails 0.9 wide, passing ships keep
    // about 0.3 between them there.
    AddShipRoute(ships->transform(), "OuterRoute", layout, 6.6f, {1});
}

void AddSceneryCannons(GameManager& session) {
    // The old recipe is copied first and captured by value. Reading session.rock01 inside the new
    // one would make it call itself without end. Each further call of this function would wrap the
    // recipe again and add another cannon to the rock.
    const engine::Recipe rock = session.rock01;
    session.rock01 = [rock] {
        GameObject* item = rock();
        // The turret's column reaches far down, so the rock sinks deep enough
        // to hide the cannon too while it waits below the sand.
        GameObject* cannon = AddCannon("Cannon", item->transform(), {0, 0.42f, 0}, 0.12f, 0.9f);
        // Centred at -1.08 with a length of 2.4, it reaches from the barrel's height, 0.12, down
        // to -2.28 below the cannon's origin.
        AddMesh("Turret", cannon->transform(), primitives::Cylinder(0.14f, 2.4f), IRON,
                {0, 0.12f - 1.2f, 0});
        return item;
    };
}

}  // namespace loopvard::scenes
