/*
 * Builds the cars from primitive meshes and offers one recipe per model. Each run of a recipe
 * calls BuildCar, which makes a root with a rigidbody and hangs the vehicle, its shadow and its
 * collider below it. Both skins are built at once with only the first active, so a skin is changed
 * by switching objects and not by rebuilding. In each shape the nose points along -z and the rear
 * along +z, which the riding camera relies on.
 */
#include "scenes/CarTemplates.h"

#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "ride/VehicleCollider.h"
#include "ride/VehicleMovement.h"
#include "scenes/CarLooks.h"
#include "scenes/SceneParts.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::Transform;
using engine::Vector3;
namespace primitives = engine::primitives;

// A car fits between the rails and within the 1.05 spacing of a train.
constexpr float CAR_LENGTH = 0.86f;
constexpr float CAR_WIDTH = 0.5f;
// The car's origin is on the curve, the rails' height; the body sits above it.
constexpr float FLOOR = 0.1f;
const Color RIDER_SKIN{0.96f, 0.8f, 0.66f};
const Color SHADOW{0.0f, 0.0f, 0.0f, 0.35f};

void AddWheels(Transform* parent, Color color, float radius, float halfWidth, float halfLength) {
    for (float x : {-halfWidth, halfWidth}) {
        for (float z : {-halfLength, halfLength}) {
            // Turned 90 degrees about z so that the axle runs across the car. The centre is half a
            // radius above the floor: with radius 0.1 it is at 0.15 and the wheel reaches down to
            // 0.05, still above the curve.
            AddMesh("Wheel", parent, primitives::Cylinder(radius, 0.06f), color,
                    {x, FLOOR + radius * 0.5f, z}, {0, 0, 90});
        }
    }
}

// An open coaster car: tub, raised seat back at the rear, a rounded nose.
void BuildStandard(Transform* skin, const CarSkinLook& look) {
    // The offset of 0.11 is half the height of 0.22, so the underside rests on FLOOR and the top
    // is at 0.32.
    AddMesh("Body", skin, primitives::Box({CAR_WIDTH, 0.22f, CAR_LENGTH}), look.body,
            {0, FLOOR + 0.11f, 0});
    // Half its depth of 0.08 is taken off the car's half length, which sets its back flush with
    // the rear of the tub.
    AddMesh("SeatBack", skin, primitives::Box({CAR_WIDTH, 0.3f, 0.08f}), look.body,
            {0, FLOOR + 0.32f, CAR_LENGTH / 2 - 0.04f});
    // Larger than the tub by 0.02, so it stands out 0.01 on each side. At equal size the faces
    // would coincide and flicker.
    AddMesh("Stripe", skin, primitives::Box({CAR_WIDTH + 0.02f, 0.05f, CAR_LENGTH + 0.02f}),
            look.trim, {0, FLOOR + 0.2f, 0});
    // Centred on the front face with half the car's width as radius, so the half that sticks out
    // forms the round nose.
    AddMesh("Nose", skin, primitives::Cylinder(CAR_WIDTH / 2, 0.22f), look.trim,
            {0, FLOOR + 0.11f, -CAR_LENGTH / 2}, {0, 0, 0});
    AddMesh("LapBar", skin, primitives::Box({CAR_WIDTH - 0.08f, 0.04f, 0.04f}), look.detail,
            {0, FLOOR + 0.3f, -0.05f});
}

// A low sports car: long bonnet at the nose, cabin behind it, spoiler, wheels.
void BuildSportsCar(Transform* skin, const CarSkinLook& look) {
    AddMesh("Body", skin, primitives::Box({CAR_WIDTH + 0.04f, 0.14f, CAR_LENGTH}), look.body,
            {0, FLOOR + 0.1f, 0});
    AddMesh("Cabin", skin, primitives::Box({CAR_WIDTH - 0.08f, 0.14f, 0.34f}), look.detail,
            {0, FLOOR + 0.24f, 0.08f});
    AddMesh("Spoiler", skin, primitives::Box({CAR_WIDTH + 0.04f, 0.03f, 0.1f}), look.trim,
            {0, FLOOR + 0.3f, CAR_LENGTH / 2 - 0.05f});
    for (float x : {-0.1f, 0.1f}) {
        // The turn about x points the tips to the rear, as if swept back from the nose.
        AddMesh("Flame", skin, primitives::Cone(0.05f, 0.3f), look.trim,
                {x, FLOOR + 0.18f, -CAR_LENGTH / 2 + 0.18f}, {90, 0, 0});
    }
    // The wheels are near black in either skin. The half width of 0.27 equals the body's, so half
    // of each wheel's thickness shows outside it.
    AddWheels(skin, {0.08f, 0.08f, 0.08f}, 0.08f, CAR_WIDTH / 2 + 0.02f, CAR_LENGTH / 2 - 0.14f);
}

// A small engine: boiler lying along the car with a chimney at the nose, a cab at the rear.
void BuildTrain(Transform* skin, const CarSkinLook& look) {
    AddMesh("Chassis", skin, primitives::Box({CAR_WIDTH, 0.08f, CAR_LENGTH}), look.detail,
            {0, FLOOR + 0.04f, 0});
    AddMesh("Boiler", skin, primitives::Cylinder(0.17f, 0.5f), look.body,
            {0, FLOOR + 0.25f, -0.14f}, {90, 0, 0});
    // Its foot is at FLOOR + 0.37 while the boiler's top is at FLOOR + 0.42, so it sinks in by
    // 0.05 and leaves no gap on the curved surface.
    AddMesh("Chimney", skin, primitives::Cylinder(0.06f, 0.22f), look.detail,
            {0, FLOOR + 0.48f, -0.3f});
    AddMesh("Cab", skin, primitives::Box({CAR_WIDTH, 0.34f, 0.28f}), look.trim,
            {0, FLOOR + 0.25f, CAR_LENGTH / 2 - 0.14f});
    AddWheels(skin, look.detail, 0.1f, CAR_WIDTH / 2, CAR_LENGTH / 2 - 0.16f);
}

// A little ship: hull with a pointed bow, mast and a square sail.
void BuildPanShip(Transform* skin, const CarSkinLook& look, bool skull) {
    // Shortened by 0.2 and moved back by 0.1, the hull keeps its rear at 0.43 and ends at -0.23 in
    // front. The bow covers -0.43 to -0.13, so the two overlap and the ship keeps the full length.
    AddMesh("Hull", skin, primitives::Box({CAR_WIDTH, 0.2f, CAR_LENGTH - 0.2f}), look.body,
            {0, FLOOR + 0.1f, 0.1f});
    AddMesh("Bow", skin, primitives::Cone(CAR_WIDTH / 2, 0.3f), look.body,
            {0, FLOOR + 0.1f, -CAR_LENGTH / 2 + 0.15f}, {-90, 0, 0});
    AddMesh("Mast", skin, primitives::Cylinder(0.025f, 0.7f), look.detail,
            {0, FLOOR + 0.45f, 0.05f});
    // The colours swap roles: with the skull the sail is trim and the emblem detail, otherwise the
    // sail is detail and its stripes trim.
    AddMesh("Sail", skin, primitives::Box({0.46f, 0.36f, 0.02f}), skull ? look.trim : look.detail,
            {0, FLOOR + 0.55f, 0.08f});
    if (skull) {
        AddMesh("Skull", skin, primitives::Sphere(0.07f), look.detail, {0, FLOOR + 0.6f, 0.06f});
        AddMesh("Bones", skin, primitives::Box({0.26f, 0.03f, 0.01f}), look.detail,
                {0, FLOOR + 0.48f, 0.06f}, {0, 0, 30});
        AddMesh("Bones", skin, primitives::Box({0.26f, 0.03f, 0.01f}), look.detail,
                {0, FLOOR + 0.48f, 0.06f}, {0, 0, -30});
    } else {
        for (int stripe = 0; stripe < 3; ++stripe) {
            // Stripe centres lie at 0.53, 0.65 and 0.77, evenly about the sail's centre at 0.65.
            // At 0.025 they are thicker than the 0.02 sail, so they show on both faces.
            AddMesh("SailStripe", skin, primitives::Box({0.47f, 0.06f, 0.025f}), look.trim,
                    {0, FLOOR + 0.43f + 0.12f * static_cast<float>(stripe), 0.08f});
        }
    }
}

// The number indexes the two skins without a check, so it must be 0 or 1.
void BuildSkin(const CarLook& car, int skinNumber, Transform* vehicles) {
    const CarSkinLook& look = car.skins[static_cast<std::size_t>(skinNumber)];
    Transform* skin = AddEmpty(std::string(look.carIdentifier), vehicles)->transform();
    switch (car.shape) {
        case CarShape::Standard:
            BuildStandard(skin, look);
            break;
        case CarShape::SportsCar:
            BuildSportsCar(skin, look);
            break;
        case CarShape::Train:
            BuildTrain(skin, look);
            break;
        case CarShape::PanShip:
            BuildPanShip(skin, look, skinNumber == 1);
            break;
    }
    // Leaves exactly one of the two skins visible in a new car.
    skin->gameObject()->SetActive(skinNumber == 0);
}

// Placed beside the skins rather than inside one, so the riders stay when the skin changes.
void AddRiders(Transform* vehicle) {
    Transform* riders = AddEmpty("PersonContainer", vehicle)->transform();
    for (float x : {-0.12f, 0.12f}) {
        AddMesh("Rider", riders, primitives::Sphere(0.08f), RIDER_SKIN, {x, FLOOR + 0.36f, 0.1f});
    }
}

void AddExplosion(Transform* vehicle) {
    engine::GameObject* burst = AddEmpty("TrackExplosion", vehicle, {0, FLOOR + 0.2f, 0});
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.playOnAwake = false;
    particles->main.duration = 1.0f;
    particles->main.startLifetime = 0.9f;
    particles->main.startSpeed = 3.0f;
    particles->main.startSize = 0.3f;
    particles->main.startColor = {1.0f, 0.55f, 0.15f};
    particles->main.gravityModifier = 0.3f;
    // In world space the sparks stay where they burst even if the car moves on.
    particles->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    particles->emission.rateOverTime = 0.0f;
    // One burst of 40 and no steady rate. With playOnAwake and loop off, it waits for an explicit
    // play and runs once per play.
    particles->emission.bursts = {{.time = 0.0f, .count = 40}};
    particles->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    particles->shape.radius = 0.2f;
    burst->AddComponent<engine::ParticleSystemRenderer>();
}

// The riding view: behind and above the car, looking along the direction of travel.
void AddRidingCamera(Transform* vehicle) {
    // The rear is at +z, so this is 1.4 behind the car's origin and 0.9 above it.
    engine::GameObject* view = AddEmpty("VehicleCamera", vehicle, {0, 0.9f, 1.4f});
    // The half turn about y faces the camera along -z, towards the nose, and the 15 degrees tilt
    // it down onto the track.
    view->transform()->SetLocalEulerAngles({15, 180, 0});
    auto* camera = view->AddComponent<engine::Camera>();
    camera->SetFieldOfView(70);
    camera->SetNearClipPlane(0.05f);
    camera->SetDepth(1);
    // The level's view button switches it on; activating the object alone does not.
    camera->SetEnabled(false);
    view->SetActive(false);
}

engine::GameObject* BuildCar(const CarLook& car) {
    engine::GameObject* root = engine::GameObject::Create(std::string(car.rootName));
    root->AddComponent<engine::Rigidbody>();
    Transform* vehicle = AddEmpty("Vehicle", root->transform())->transform();
    Transform* vehicles = AddEmpty("Vehicles", vehicle)->transform();
    // Skin 0 goes first so that a child's index under "Vehicles" equals its skin number.
    BuildSkin(car, 0, vehicles);
    BuildSkin(car, 1, vehicles);
    AddRiders(vehicle);
    AddExplosion(vehicle);
    AddRidingCamera(vehicle);

    // Shadow and collider hang from the root and not from "Vehicle", so moving or tilting
    // "Vehicle" alone leaves them in place.
    Transform* shadow = AddEmpty("ShadowContainer", root->transform())->transform();
    AddMesh("CarShadow", shadow, primitives::Plane(CAR_WIDTH + 0.1f, CAR_LENGTH + 0.1f), SHADOW);

    engine::GameObject* hull = AddEmpty("VehicleCollider", root->transform());
    auto* box = hull->AddComponent<engine::BoxCollider>();
    box->center = {0, FLOOR + 0.2f, 0};
    // Smaller than the body, 0.4 by 0.66 against 0.5 by 0.86, so cars that merely sit close
    // together do not touch.
    box->size = {CAR_WIDTH - 0.1f, 0.3f, CAR_LENGTH - 0.2f};
    // Rays hit it too: a touch on a car starts a waiting crash-course car.
    hull->AddComponent<VehicleCollider>();

    // Added last, when the whole tree below the root is in place for it to find.
    root->AddComponent<VehicleMovement>();
    return root;
}

}  // namespace

engine::Recipe CarTemplate(int templateNumber) {
    // Numbers start at 1. Zero, negative numbers and anything above 4 give an empty recipe, which
    // the caller must test before running it.
    if (templateNumber < 1 || templateNumber > static_cast<int>(CAR_LOOKS.size())) {
        return {};
    }
    const CarLook* car = &CAR_LOOKS[static_cast<std::size_t>(templateNumber - 1)];
    // Captures a pointer into the constant table, which outlives any recipe, and builds a new car
    // on each call.
    return [car] { return BuildCar(*car); };
}

}  // namespace loopvard::scenes
