/*
 * Fits a model's ground shadow to the model's local scale and pushes it sideways for models with a
 * depth scale above 1. Each Start looks for the shadow among the children of the model's own
 * parent and does nothing when there is no parent or no match.
 */
#include "level/ShadowResizers.h"

#include "engine/math/Mathf.h"
#include "level/SceneLookup.h"

namespace loopvard {

namespace {

engine::Transform* FirstSiblingContaining(const engine::Transform* model, std::string_view part) {
    engine::Transform* parent = model->parent();
    if (parent == nullptr) {
        return nullptr;
    }
    // The model is one of these children too, so its own name is tested along with the others.
    for (engine::Transform* child : parent->children()) {
        if (NameContains(child->gameObject(), part)) {
            return child;
        }
    }
    return nullptr;
}

void FitShadow(engine::Transform* shadow, engine::Vector3 scale, float shiftPerScale) {
    shadow->SetLocalScale({scale.y, 1.0f, scale.x});
    // The shift adds to the shadow's present position along its own x axis, so a second call would
    // move it again. Max keeps it in place for depth scales of 1 or less.
    shadow->Translate({engine::Mathf::Max((scale.z - 1.0f) * shiftPerScale, 0.0f), 0.0f, 0.0f},
                      engine::Transform::Space::Self);
}

}  // namespace

void RockShadowResizer::Start() {
    engine::Transform* parent = transform()->parent();
    if (engine::Transform* shadow = FindChildNamed(parent, "RockShadowContainer")) {
        FitShadow(shadow, transform()->localScale(), shortestRadiusOfShadow);
    }
}

void TreeShadowResizer::Start() {
    if (engine::Transform* shadow = FirstSiblingContaining(transform(), "Shadow")) {
        const engine::Vector3 s = transform()->localScale();
        // A tree's shadow follows its depth scale across and its width along.
        shadow->SetLocalScale({s.z, 1.0f, s.x});
        // A depth scale of 1.5 shifts the shadow by 0.5 * 0.4 = 0.2.
        shadow->Translate(
            {engine::Mathf::Max((s.z - 1.0f) * SHADOW_SHIFT_PER_SCALE, 0.0f), 0.0f, 0.0f},
            engine::Transform::Space::Self);
    }
}

}  // namespace loopvard
