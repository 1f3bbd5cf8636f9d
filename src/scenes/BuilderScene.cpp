/*
 * Builds the builder's objects in the world: the parent with its landing dust, the depot marker
 * and the direction arrow. Marker and arrow come as recipes, functions that make a fresh object
 * tree on each call, so neither exists in the scene until a recipe is run. SetBuilderTemplates
 * hands both recipes to the build manager and the button icons to the placer.
 */
#include "scenes/BuilderScene.h"

#include "builder/BuildManager.h"
#include "builder/DepotMarker.h"
#include "builder/LevelBuilder.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Primitives.h"
#include "scenes/BuilderMenuContents.h"
#include "scenes/SceneParts.h"

namespace loopvard::scenes {

namespace {

namespace primitives = engine::primitives;

constexpr engine::Color MARKER_COLOR{0.96f, 0.49f, 0.11f, 1.0f};
constexpr engine::Color ARROW_COLOR{0.98f, 0.85f, 0.2f, 1.0f};
constexpr engine::Color DUST_COLOR{0.85f, 0.78f, 0.62f, 1.0f};

// Gives the collider an object of its own, so a touch hits a child and the marker or arrow is that
// child's parent.
engine::GameObject* AddTouchBox(engine::GameObject* owner, engine::Vector3 center,
                                engine::Vector3 size) {
    engine::GameObject* touch = AddEmpty("TouchCollider", owner->transform());
    auto* collider = touch->AddComponent<engine::BoxCollider>();
    collider->center = center;
    collider->size = size;
    return touch;
}

}  // namespace

engine::GameObject* AddBuilderObjects(engine::Transform* scene) {
    engine::GameObject* builder = AddEmpty("Builder", scene);
    // Created before anything else goes under the builder, which is what makes it child 0. Markers
    // and arrows added later follow it.
    engine::GameObject* dust = AddEmpty("DepotLandParticles", builder->transform());
    // Four emitters, 0.8 out along each direction of x and z, spread the dust around the landing
    // point.
    for (const engine::Vector3 at : {engine::Vector3(-0.8f, 0, 0), engine::Vector3(0.8f, 0, 0),
                                     engine::Vector3(0, 0, -0.8f), engine::Vector3(0, 0, 0.8f)}) {
        AddEmitter("DepotDust", dust->transform(), DUST_COLOR, at);
    }
    return builder;
}

engine::Recipe DepotMarkerTemplate() {
    return [] {
        engine::GameObject* root = engine::GameObject::Create("DepotMarker");
        // A pin standing on the ground, spinning on its own axis.
        engine::GameObject* pin = AddEmpty("MapMarker", root->transform());
        // The half turn about x points the cone's tip at the ground.
        AddMesh("PinHead", pin->transform(), primitives::Cone(0.45f, 0.9f, 4), MARKER_COLOR,
                {0, 1.4f, 0}, {180, 0, 0});
        AddMesh("PinBase", pin->transform(), primitives::Cylinder(0.5f, 0.08f), MARKER_COLOR,
                {0, 0.04f, 0});
        root->AddComponent<DepotMarker>();
        // Half the height of 1.8 equals the centre's 0.9, so the box stands on the ground and
        // reaches up to 1.8.
        AddTouchBox(root, {0, 0.9f, 0}, {1.4f, 1.8f, 1.4f});
        return root;
    };
}

engine::Recipe ArrowTemplate() {
    return [] {
        engine::GameObject* root = engine::GameObject::Create("ArrowContainer");
        engine::GameObject* model = AddEmpty("ArrowModel", root->transform());
        AddMesh("ArrowShaft", model->transform(), primitives::Box({0.35f, 0.15f, 0.9f}),
                ARROW_COLOR, {0, 0, -0.3f});
        // The head: a flat four-sided cone lying along +z.
        AddMesh("ArrowHead", model->transform(), primitives::Cone(0.55f, 0.7f, 4), ARROW_COLOR,
                {0, 0, 0.4f}, {90, 0, 0});
        // Much wider than the 0.35 shaft, so a finger need not hit the arrow exactly.
        AddTouchBox(root, {0, 0, 0}, {1.6f, 0.8f, 1.8f});
        return root;
    };
}

void SetBuilderTemplates(BuildManager& builder, LevelBuilder& placer) {
    builder.depotMarker = DepotMarkerTemplate();
    builder.arrowContainer = ArrowTemplate();
    const auto& icons = StraightButtonIcons();
    // Level n is at index 2n - 1 for up and 2n for down: 3 up is icons[5] and 3 down is icons[6].
    // A new order in StraightButtonIcons must be matched here.
    placer.trackFlatSprite = icons[0];
    placer.track1mUpSprite = icons[1];
    placer.track1mDnSprite = icons[2];
    placer.track2mUpSprite = icons[3];
    placer.track2mDnSprite = icons[4];
    placer.track3mUpSprite = icons[5];
    placer.track3mDnSprite = icons[6];
    placer.track4mUpSprite = icons[7];
    placer.track4mDnSprite = icons[8];
}

}  // namespace loopvard::scenes
