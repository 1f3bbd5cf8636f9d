#include "scenes/ParkScene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/render/Primitives.h"
#include "park/AttractionWaypoints.h"
#include "scenes/ParkGuests.h"
#include "scenes/ParkLayout.h"
#include "scenes/ParkRides.h"
#include "scenes/SceneParts.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshData;
using engine::Vector3;
using Side = ParkLayout::Side;
namespace primitives = engine::primitives;

// Paving a shade off each world's sand.
constexpr Color PAVING[] = {{0.86f, 0.83f, 0.76f}, {0.74f, 0.66f, 0.55f}};
constexpr Color DECK{0.62f, 0.45f, 0.28f};
constexpr Color POST{0.45f, 0.32f, 0.2f};
constexpr int RING_POINTS = 96;
constexpr int WALKING_GUESTS = 16;
// Past the station's platform, on the path, for every depot place: the depot
// faces local +x outward from the board's edge cell.
constexpr Vector3 GATHERING_POINT{2.4f, 0.2f, 0.0f};
// The big rides stand close by the ring: farther out, a portrait screen
// would cut them off.
constexpr float BIG_RIDE_OUT = 3.5f;
// The ring's middle, past the board's edge.
constexpr float RING_MIDDLE = (ParkLayout::RING_IN + ParkLayout::RING_OUT) / 2.0f;

struct Destination {
    const char* name;
    Side side;
    float along;
};

// The shops and dead ends keep to the sides the depots stand on; the big
// attractions have the other two to themselves.
constexpr Destination SHOP_A{"ShopA", Side::East, 3.0f};
constexpr Destination SHOP_B{"ShopB", Side::South, 3.0f};
constexpr Destination DEAD_END_1{"DeadEnd1", Side::South, -3.0f};
constexpr Destination DEAD_END_2{"DeadEnd2", Side::East, -3.0f};
constexpr Destination ATTRACTION_A{"AttractionA", Side::North, 0.0f};
constexpr Destination ATTRACTION_B{"AttractionB", Side::West, 0.0f};

// Where one destination's points lie, in its own frame (x along the side,
// z out from the board's edge).
struct Plan {
    Vector3 entrance;
    Vector3 exit;
    Vector3 firstStop;
    Vector3 secondStop;
    const char* firstWait;
    const char* secondWait;
};

// A point of the rounded-square shape the beach has, `past` beyond the
// board's edge on each axis.
glm::vec2 RoundedSquare(const ParkLayout& layout, float t, float past) {
    const float c = std::cos(t);
    const float s = std::sin(t);
    const glm::vec2 corner(std::copysign(std::sqrt(std::abs(c)), c),
                           std::copysign(std::sqrt(std::abs(s)), s));
    return layout.centre + corner * (layout.half + glm::vec2(past));
}

float RingAngle(int i, int count) {
    return 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
}

void AddUpFacing(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 n =
        glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    if (n.y >= 0.0f) {
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
    } else {
        mesh.triangles.insert(mesh.triangles.end(), {a, c, b});
    }
}

MeshData Ring(const ParkLayout& layout) {
    MeshData mesh;
    for (int i = 0; i < RING_POINTS; ++i) {
        const float t = RingAngle(i, RING_POINTS);
        for (float past : {ParkLayout::RING_IN, ParkLayout::RING_OUT}) {
            const glm::vec2 p = RoundedSquare(layout, t, past);
            mesh.vertices.push_back({p.x, ParkLayout::PATH_Y, p.y});
            mesh.normals.push_back({0, 1, 0});
        }
    }
    const auto n = static_cast<std::uint32_t>(RING_POINTS);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t a = 2 * i;
        const std::uint32_t b = 2 * ((i + 1) % n);
        AddUpFacing(mesh, a, a + 1, b + 1);
        AddUpFacing(mesh, a, b + 1, b);
    }
    return mesh;
}

GameObject* Walkable(GameObject* object) {
    object->AddComponent<engine::NavMeshSource>();
    return object;
}

GameObject* Obstacle(GameObject* object) {
    object->AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle);
    return object;
}

// A wooden deck in a destination's frame, its top level with the path.
void AddDeck(engine::Transform* parent, float halfWidth, float from, float to) {
    Walkable(AddMesh("Deck", parent, primitives::Box({2 * halfWidth, 0.1f, to - from}), DECK,
                     {0, ParkLayout::PATH_Y - 0.05f, (from + to) / 2}));
}

// A small building: walls guests walk round, a roof in the world's colour.
void AddHut(engine::Transform* parent, Vector3 at, glm::vec3 size, Color walls, Color roof) {
    Obstacle(
        AddMesh("Building", parent, primitives::Box(size), walls, at + Vector3(0, size.y / 2, 0)));
    AddMesh("Roof", parent, primitives::Box({size.x + 0.2f, 0.08f, size.z + 0.2f}), roof,
            at + Vector3(0, size.y + 0.04f, 0));
}

GameObject* AddModel(engine::Transform* attraction, const Destination& d, const WorldLook& look) {
    GameObject* model = AddEmpty("Model", attraction);
    engine::Transform* m = model->transform();
    const std::string name = d.name;
    if (name.starts_with("Shop")) {
        AddDeck(m, 0.9f, 1.8f, 4.0f);
        AddHut(m, {0, 0, 3.55f}, {1.4f, 0.8f, 0.6f}, {0.97f, 0.95f, 0.9f}, look.depotRoof);
        AddMesh("Awning", m, primitives::Box({1.5f, 0.05f, 0.35f}), look.depotRoofAlt,
                {0, 0.7f, 3.1f}, {-15, 0, 0});
    } else if (name.starts_with("DeadEnd")) {
        AddDeck(m, 0.45f, 1.8f, 4.2f);
        for (float x : {-0.4f, 0.4f}) {
            AddMesh("Post", m, primitives::Box({0.06f, 0.4f, 0.06f}), POST, {x, 0.2f, 4.15f});
        }
        AddMesh("Rail", m, primitives::Box({0.86f, 0.05f, 0.05f}), POST, {0, 0.38f, 4.15f});
    } else {
        AddDeck(m, 1.7f, 1.8f, 4.6f);
        GameObject* base = nullptr;
        GameObject* ride = nullptr;
        if (look.world == 1) {
            ride = name == "AttractionA" ? BuildFerrisWheel(m, &base) : BuildSwingingShip(m, &base);
            ride->transform()->SetLocalPosition({0, ParkLayout::PATH_Y, BIG_RIDE_OUT});
            Obstacle(base);
        } else if (name == "AttractionA") {
            AddHut(m, {0, 0, BIG_RIDE_OUT}, {1.2f, 2.4f, 1.2f}, {0.6f, 0.45f, 0.3f},
                   look.depotRoof);
        } else {
            AddHut(m, {0, 0, BIG_RIDE_OUT}, {2.2f, 1.0f, 1.2f}, {0.7f, 0.55f, 0.38f},
                   look.depotRoofAlt);
        }
    }
    return model;
}

Plan PlanOf(const Destination& d) {
    const std::string name = d.name;
    if (name.starts_with("Shop")) {
        return {{0, 0, 2.1f}, {0.9f, 0, 1.45f}, {-0.35f, 0, 2.8f}, {0.35f, 0, 2.8f}, "3", "2"};
    }
    if (name.starts_with("DeadEnd")) {
        return {{0, 0, 2.3f}, {0, 0, 3.0f}, {-0.1f, 0, 3.7f}, {0.1f, 0, 3.5f}, "4", "2.5"};
    }
    return {{0, 0, 1.9f}, {1.4f, 0, 1.45f}, {-0.6f, 0, 2.3f}, {0.6f, 0, 2.3f}, "5", "4"};
}

// One destination: child 0 its name, 1 its model, 2 its exit, 3 its two
// stops named by their waits; its entrance goes to the waypoint object.
void AddDestination(const ParkLayout& layout, const WorldLook& look, const Destination& d,
                    engine::Transform* attractions, engine::Transform* waypoints) {
    GameObject* attraction = AddEmpty(d.name, attractions, layout.At(d.side, 0.0f, d.along));
    engine::Transform* a = attraction->transform();
    a->SetLocalEulerAngles({0, ParkLayout::Outward(d.side), 0});
    const Plan plan = PlanOf(d);
    AddEmpty(d.name, a);
    AddModel(a, d, look);
    AddEmpty("Exit", a, plan.exit);
    GameObject* stops = AddEmpty("Stops", a);
    AddEmpty(plan.firstWait, stops->transform(), plan.firstStop);
    AddEmpty(plan.secondWait, stops->transform(), plan.secondStop);

    GameObject* waypoint = AddEmpty(d.name, waypoints);
    AddEmpty("Sign", waypoint->transform());
    AddEmpty("Entrance", waypoint->transform())
        ->transform()
        ->SetPosition(a->TransformPoint(plan.entrance));
}

std::vector<Vector3> GuestStarts(const ParkLayout& layout) {
    std::vector<Vector3> starts;
    for (int i = 0; i < WALKING_GUESTS; ++i) {
        // Half a step off the axes, where the piers leave the ring.
        const float t = RingAngle(2 * i + 1, 2 * WALKING_GUESTS);
        const glm::vec2 p = RoundedSquare(layout, t, RING_MIDDLE);
        starts.push_back({p.x, ParkLayout::PATH_Y, p.y});
    }
    return starts;
}

}  // namespace

void BuildPark(const WorldLook& look, engine::Transform* scene) {
    const ParkLayout layout = LayoutOf(look);
    if (engine::NavMeshSystem* nav = engine::NavMeshSystem::Current()) {
        // Made for the widest guest.
        nav->sceneSettings.agentRadius = 0.2f;
    }
    Walkable(AddMesh("ParkPath", scene, Ring(layout), PAVING[look.world == 1 ? 0 : 1]));

    GameObject* attractions = AddEmpty("Attractions", scene);
    // First, so that a destination found by its child 0's name (the last
    // match) is the attraction itself.
    GameObject* waypoints = AddEmpty("AttractionWaypoints", attractions->transform());
    waypoints->AddComponent<AttractionWaypoints>();
    for (const Destination& d :
         {SHOP_A, SHOP_B, DEAD_END_1, DEAD_END_2, ATTRACTION_A, ATTRACTION_B}) {
        AddDestination(layout, look, d, attractions->transform(), waypoints->transform());
    }
    if (look.world == 1) {
        GameObject* flume = BuildLogFlume(scene);
        flume->transform()->SetPosition(
            {layout.centre.x - layout.half.x - 2.2f, 0.0f, layout.centre.y + layout.half.y + 2.2f});
    }
    AddWalkingGuests(AddEmpty("Guests", scene)->transform(), GuestStarts(layout));
}

void AddGatheringPoint(engine::Transform* depotContainer) {
    AddEmpty("GuestGatheringPoint", depotContainer, GATHERING_POINT);
}

}  // namespace loopvard::scenes
