#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// Sizes a rock's ground shadow (the sibling "RockShadowContainer") to the
// rock's scale once, when the rock starts.
class RockShadowResizer : public engine::Component {
public:
    // Shadow shift per unit of depth scale above 1.
    float shortestRadiusOfShadow = 0.0f;

    void Start() override;
};

// Sizes a tree's ground shadow (the first sibling whose name holds "Shadow").
class TreeShadowResizer : public engine::Component {
public:
    static constexpr float SHADOW_SHIFT_PER_SCALE = 0.4f;

    void Start() override;
};

}  // namespace loopvard
