/*
 * Assembles three park rides from primitive shapes: a Ferris wheel, a swinging ship and a log
 * flume. Each builder makes a ride object under the given parent, adds the fixed supports, and
 * puts the controlling component on the child that moves or holds the route. The wheel and the
 * flume also hand that component a recipe for their vehicles, guests included, while the ship is
 * built whole. The wheel's rim, spokes and pins share one radius, and the flume's trough is swept
 * along the curves of its route.
 */
#include "scenes/ParkRides.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/Primitives.h"
#include "park/FerrisWheelController.h"
#include "park/FerrisWheelMovement.h"
#include "park/LogRideController.h"
#include "park/LogRideMovement.h"
#include "park/PirateShipRideManager.h"
#include "scenes/ParkGuests.h"
#include "scenes/RouteSegments.h"
#include "scenes/SceneParts.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace primitives = engine::primitives;

constexpr Color STEEL{0.85f, 0.87f, 0.9f};
constexpr Color WHEEL_RIM{0.95f, 0.35f, 0.45f};
constexpr Color GONDOLA{0.25f, 0.6f, 0.95f};
constexpr Color RIDE_BASE{0.55f, 0.55f, 0.6f};
constexpr Color HULL{0.55f, 0.32f, 0.16f};
constexpr Color HULL_TRIM{0.95f, 0.8f, 0.3f};
constexpr Color TROUGH{0.9f, 0.9f, 0.85f};
constexpr Color WATER{0.3f, 0.7f, 0.9f};
constexpr Color LOG{0.6f, 0.4f, 0.2f};

constexpr float WHEEL_HUB_Y = 1.65f;
constexpr float WHEEL_RADIUS = 1.15f;
constexpr float SHIP_PIVOT_Y = 2.0f;
constexpr float SHIP_ARM = 1.3f;
constexpr float FLUME_RADIUS = 1.3f;

// A straight strut between two local points.
void AddStrut(const std::string& name, engine::Transform* parent, Vector3 from, Vector3 to,
              float thickness, Color color) {
    // The box is made along y, set at the midpoint and turned from up to the span. The two points
    // must differ, since the span is divided by its length.
    const Vector3 span = to - from;
    const float length = span.magnitude();
    GameObject* strut = AddMesh(name, parent, primitives::Box({thickness, length, thickness}),
                                color, (from + to) * 0.5f);
    strut->transform()->SetLocalRotation(
        engine::Quaternion::FromToRotation(Vector3::up(), span / length));
}

// An A-frame: two legs from the ground either side of x = 0 up to a top point.
void AddAFrame(engine::Transform* parent, float z, float height, float spread) {
    AddStrut("Leg", parent, {-spread, 0, z}, {0, height, z}, 0.1f, STEEL);
    AddStrut("Leg", parent, {spread, 0, z}, {0, height, z}, 0.1f, STEEL);
}

engine::Recipe GondolaTemplate() {
    return [] {
        GameObject* gondola = GameObject::Create("FerrisWheelVehicle");
        gondola->AddComponent<FerrisWheelMovement>();
        AddMesh("Hanger", gondola->transform(), primitives::Box({0.04f, 0.25f, 0.04f}), STEEL,
                {0, -0.12f, 0});
        AddMesh("Cabin", gondola->transform(), primitives::Box({0.42f, 0.22f, 0.32f}), GONDOLA,
                {0, -0.35f, 0});
        AddMesh("Canopy", gondola->transform(), primitives::Box({0.46f, 0.04f, 0.36f}), GONDOLA,
                {0, -0.02f, 0});
        // A guest's origin is at its feet, so at -0.62 the head's centre comes to -0.62 + 0.45 =
        // -0.17, in the gap between the cabin's top at -0.24 and the canopy's underside at -0.04.
        AddSeatedGuest(gondola->transform(), {-0.1f, -0.62f, 0});
        AddSeatedGuest(gondola->transform(), {0.1f, -0.62f, 0}, 180.0f);
        return gondola;
    };
}

engine::Recipe LogTemplate() {
    return [] {
        GameObject* log = GameObject::Create("LogRideVehicle");
        log->AddComponent<LogRideMovement>();
        AddMesh("Log", log->transform(), primitives::Box({0.32f, 0.16f, 0.7f}), LOG, {0, 0.1f, 0});
        AddSeatedGuest(log->transform(), {0, -0.05f, 0.15f});
        AddSeatedGuest(log->transform(), {0, -0.05f, -0.15f});
        return log;
    };
}

// Samples a cubic Bezier, as the ride's curves are, for the trough's mesh.
void SampleSegment(const engine::Transform* segment, std::vector<glm::vec3>& path) {
    // The first child holds the four control points. Their local positions are used as they are,
    // so a mesh under the ride's root fits the route only while the transforms in between have no
    // offset, turn or scale.
    const engine::Transform* points = segment->GetChild(0);
    std::array<Vector3, 4> p;
    for (int i = 0; i < 4; ++i) {
        p[static_cast<std::size_t>(i)] = points->GetChild(i)->localPosition();
    }
    // A later segment skips s = 0, which would repeat the end of the one before and give the sweep
    // a step of no length. Four segments give 13 + 3 * 12 = 49 points.
    for (int s = path.empty() ? 0 : 1; s <= 12; ++s) {
        const float t = static_cast<float>(s) / 12.0f;
        const float u = 1.0f - t;
        const Vector3 at = p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) +
                           p[3] * (t * t * t);
        path.push_back(at.glm());
    }
}

}  // namespace

GameObject* BuildFerrisWheel(engine::Transform* parent, GameObject** base) {
    GameObject* ride = AddEmpty("FerrisWheel", parent);
    engine::Transform* root = ride->transform();
    GameObject* footing =
        AddMesh("WheelBase", root, primitives::Box({2.0f, 0.12f, 0.9f}), RIDE_BASE, {0, 0.06f, 0});
    AddAFrame(root, -0.3f, WHEEL_HUB_Y, 0.8f);
    AddAFrame(root, 0.3f, WHEEL_HUB_Y, 0.8f);
    GameObject* wheel = AddEmpty("Wheel", root, {0, WHEEL_HUB_Y, 0});
    wheel->AddComponent<FerrisWheelController>()->ferrisWheelVehiclePrefab = GondolaTemplate();
    std::vector<glm::vec3> rim;
    // Running to 48 inclusive brings the last point back onto the first, which closes the ring.
    for (int i = 0; i <= 48; ++i) {
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 48.0f;
        rim.push_back({WHEEL_RADIUS * std::cos(a), WHEEL_RADIUS * std::sin(a), 0.0f});
    }
    const std::vector<glm::vec2> tube{
        {-0.04f, -0.04f}, {0.04f, -0.04f}, {0.04f, 0.04f}, {-0.04f, 0.04f}};
    AddMesh("Rim", wheel->transform(), primitives::Sweep(tube, rim, true), WHEEL_RIM);
    AddMesh("Hub", wheel->transform(), primitives::Cylinder(0.12f, 0.7f), STEEL, {}, {90, 0, 0});
    GameObject* pins = AddEmpty("PinLocations", wheel->transform());
    for (int i = 0; i < FerrisWheelController::GONDOLAS; ++i) {
        // The first pin lies on +x and the rest follow at equal angles on the rim's centre line.
        // The float on the left keeps the division by GONDOLAS from being an integer one.
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> /
                        FerrisWheelController::GONDOLAS;
        const Vector3 pin{WHEEL_RADIUS * std::cos(a), WHEEL_RADIUS * std::sin(a), 0};
        AddEmpty(std::to_string(i), pins->transform(), pin);
        AddStrut("Spoke", wheel->transform(), Vector3::zero(), pin, 0.04f, STEEL);
    }
    // Kept beside the wheel rather than under it, so what is put here does not inherit the wheel's
    // turn.
    AddEmpty("Cars", root);
    if (base != nullptr) {
        *base = footing;
    }
    return ride;
}

GameObject* BuildSwingingShip(engine::Transform* parent, GameObject** base) {
    GameObject* ride = AddEmpty("SwingingShip", parent);
    engine::Transform* root = ride->transform();
    GameObject* footing =
        AddMesh("ShipBase", root, primitives::Box({2.2f, 0.12f, 1.4f}), RIDE_BASE, {0, 0.06f, 0});
    AddAFrame(root, -0.6f, SHIP_PIVOT_Y, 1.0f);
    AddAFrame(root, 0.6f, SHIP_PIVOT_Y, 1.0f);
    AddMesh("Axle", root, primitives::Cylinder(0.06f, 1.3f), STEEL, {0, SHIP_PIVOT_Y, 0},
            {90, 0, 0});
    GameObject* swing = AddEmpty("ShipSwing", root, {0, SHIP_PIVOT_Y, 0});
    swing->AddComponent<PirateShipRideManager>();
    AddMesh("Arm", swing->transform(), primitives::Box({0.06f, SHIP_ARM, 0.06f}), STEEL,
            {0, -SHIP_ARM / 2, 0.3f});
    AddMesh("Arm", swing->transform(), primitives::Box({0.06f, SHIP_ARM, 0.06f}), STEEL,
            {0, -SHIP_ARM / 2, -0.3f});
    // The ship hangs at 2.0 - 1.3 = 0.7 above the ride's origin, so at rest the hull's underside
    // is at 0.55, clear of the base's top at 0.12.
    GameObject* ship = AddEmpty("ShipVehicle", swing->transform(), {0, -SHIP_ARM, 0});
    AddMesh("Hull", ship->transform(), primitives::Box({1.6f, 0.3f, 0.6f}), HULL);
    AddMesh("Bow", ship->transform(), primitives::Box({0.4f, 0.3f, 0.5f}), HULL, {0.85f, 0.12f, 0},
            {0, 0, 25});
    AddMesh("Stern", ship->transform(), primitives::Box({0.4f, 0.3f, 0.5f}), HULL,
            {-0.85f, 0.12f, 0}, {0, 0, -25});
    AddMesh("Trim", ship->transform(), primitives::Box({1.62f, 0.05f, 0.62f}), HULL_TRIM,
            {0, 0.15f, 0});
    for (int i = 0; i < 4; ++i) {
        // The seats fall at -0.54, -0.18, 0.18 and 0.54, even about the middle, and the yaw of 90
        // faces the guests toward the bow.
        AddSeatedGuest(ship->transform(), {-0.54f + 0.36f * static_cast<float>(i), -0.05f, 0},
                       90.0f);
    }
    if (base != nullptr) {
        *base = footing;
    }
    return ride;
}

GameObject* BuildLogFlume(engine::Transform* parent) {
    GameObject* ride = AddEmpty("LogFlume", parent);
    engine::Transform* root = ride->transform();
    // The segments must be the controller's first four children.
    GameObject* flume = AddEmpty("LogRideController", root);
    AddLoopRoute(flume->transform(), Vector3::zero(), FLUME_RADIUS, FLUME_RADIUS * 0.8f,
                 {0.35f, 1.1f, 1.1f, 0.35f, 0.35f});
    std::vector<glm::vec3> path;
    for (int i = 0; i < LogRideMovement::SEGMENTS; ++i) {
        SampleSegment(flume->transform()->GetChild(i), path);
    }
    flume->AddComponent<LogRideController>()->logRideVehiclePrefab = LogTemplate();
    const std::vector<glm::vec2> trough{
        {-0.26f, -0.08f}, {0.26f, -0.08f}, {0.26f, 0.02f}, {-0.26f, 0.02f}};
    // The water starts at 0.021, just over the trough's top at 0.02, so the two never share a
    // plane and flicker; it is 0.06 narrower on each side.
    const std::vector<glm::vec2> water{
        {-0.2f, 0.021f}, {0.2f, 0.021f}, {0.2f, 0.03f}, {-0.2f, 0.03f}};
    // The meshes go under the ride's root, not the controller, whose first children must stay the
    // segments.
    AddMesh("Trough", root, primitives::Sweep(trough, path, true), TROUGH);
    AddMesh("Water", root, primitives::Sweep(water, path, true), WATER);
    // Six samples are half a segment, so stilts stand at the joins and the midpoints.
    for (std::size_t i = 0; i < path.size(); i += 6) {
        const glm::vec3 p = path[i];
        // The stilt's top meets the trough's underside at p.y - 0.08 and its foot ends at -0.38
        // whatever p.y is: for p.y = 1.1 the height is 1.4, the top 1.02 and the foot 1.02 - 1.4 =
        // -0.38.
        const float height = p.y + 0.3f;
        AddMesh("Stilt", root, primitives::Box({0.06f, height, 0.06f}), STEEL,
                {p.x, p.y - 0.08f - height / 2.0f, p.z});
    }
    return ride;
}

}  // namespace loopvard::scenes
