/*
 * Instantiates the template of each shop car and checks that the objects and components looked up
 * by name are present. No frame runs, so what is checked is the hierarchy as the recipe builds it,
 * before any component starts. Each car's skin is also reduced to a list of colours, and the lists
 * are compared at the end so that no two cars look alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "level/SceneLookup.h"
#include "ride/VehicleCollider.h"
#include "ride/VehicleMovement.h"
#include "scenes/CarTemplates.h"

namespace loopvard {
namespace {

// The shop's car identifiers, with the template and skin the level session picks for each.
struct CarCase {
    // Must equal the name of the skin's object, character for character.
    const char* carIdentifier;
    int templateNumber;
    int skin;
};
constexpr CarCase CARS[] = {
    {"StandardBlue", 1, 0},    {"StandardRed", 1, 1},
    {"SportsCarGreen", 2, 0},  {"SportsCarFlames", 2, 1},
    {"TrainVizAduvavi", 3, 0}, {"TrainDedizIr", 3, 1},
    {"PanShipRedWhite", 4, 0}, {"PanShipSkullCrossbones", 4, 1},
};

// What a skin looks like: the colours and the number of its meshes.
std::multiset<std::string> Look(engine::Transform* skin) {
    // A multiset keeps repeated colours, so two skins with the same colours but different mesh
    // counts still differ. Channels are cut to hundredths: 0.504 and 0.509 both become 50.
    // Inactive meshes count too, so a hidden skin is still described in full.
    std::multiset<std::string> parts;
    for (auto* renderer : skin->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Color c = renderer->color();
        parts.insert(std::to_string(static_cast<int>(c.r * 100)) + "," +
                     std::to_string(static_cast<int>(c.g * 100)) + "," +
                     std::to_string(static_cast<int>(c.b * 100)));
    }
    return parts;
}

TEST(CarTemplatesTest, EveryCarHasTheObjectsTheRideLooksUp) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    std::vector<std::multiset<std::string>> looks;
    for (const CarCase& car : CARS) {
        SCOPED_TRACE(car.carIdentifier);
        const engine::Recipe recipe = scenes::CarTemplate(car.templateNumber);
        ASSERT_TRUE(recipe);
        engine::GameObject* root = engine::Instantiate(recipe);
        EXPECT_TRUE(NameContains(root, "VehicleRoot"));
        EXPECT_NE(root->GetComponent<VehicleMovement>(), nullptr);

        // Taken by index, so Vehicle has to stay the root's first child.
        engine::Transform* vehicle = root->transform()->GetChild(0);
        ASSERT_EQ(vehicle->gameObject()->name(), "Vehicle");
        engine::Transform* camera = FindChildNamed(vehicle, "VehicleCamera");
        ASSERT_NE(camera, nullptr);
        // The riding camera starts switched off, as an active one in every car would compete with
        // the level's own view.
        EXPECT_FALSE(camera->gameObject()->activeSelf());
        EXPECT_NE(camera->gameObject()->GetComponent<engine::Camera>(), nullptr);
        engine::Transform* burst = FindChildNamed(vehicle, "TrackExplosion");
        ASSERT_NE(burst, nullptr);
        EXPECT_NE(burst->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true),
                  nullptr);
        EXPECT_NE(FindChildNamed(vehicle, "PersonContainer"), nullptr);
        engine::Transform* skins = FindChildNamed(vehicle, "Vehicles");
        ASSERT_NE(skins, nullptr);
        ASSERT_EQ(skins->childCount(), 2);
        // The order of the two children matters, because a skin is chosen by its index.
        engine::Transform* skin = skins->GetChild(car.skin);
        EXPECT_EQ(skin->gameObject()->name(), car.carIdentifier);
        looks.push_back(Look(skin));

        EXPECT_NE(FindChildNamed(root->transform(), "ShadowContainer"), nullptr);
        auto* hull = root->GetComponentInChildren<VehicleCollider>();
        ASSERT_NE(hull, nullptr);
        // The hull hangs directly under the root, beside Vehicle and not inside it.
        EXPECT_EQ(hull->transform()->parent(), root->transform());
        EXPECT_TRUE(NameContains(hull->gameObject(), "VehicleCollider"));
        EXPECT_NE(hull->gameObject()->GetComponent<engine::Collider>(), nullptr);
        // The link to the movement component is already set by the recipe, with no frame needed to
        // find it.
        EXPECT_EQ(hull->vehicleMovement, root->GetComponent<VehicleMovement>());
    }
    // Compares each pair once. The index into looks matches CARS because a failed ASSERT above
    // leaves the test before a car could be skipped.
    for (std::size_t a = 0; a < looks.size(); ++a) {
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            EXPECT_NE(looks[a], looks[b])
                << CARS[a].carIdentifier << " and " << CARS[b].carIdentifier;
        }
    }
}

// A refused number gives an empty recipe, which tests as false; 0 and 5 lie just outside the valid
// range of 1 to 4.
TEST(CarTemplatesTest, UnknownTemplateNumbersAreRefused) {
    EXPECT_FALSE(scenes::CarTemplate(0));
    EXPECT_FALSE(scenes::CarTemplate(5));
}

}  // namespace
}  // namespace loopvard
