#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class MeshRenderer;
}

namespace loopvard {

// A mesh's own colour with a tint over it, as a tinted material shows: the
// renderer draws base x tint. A piece's locked or error colour is a tint, so
// every skin keeps its look under it and white is "no tint".
class MaterialTint : public engine::Component {
public:
    engine::Color baseColor = engine::Color::white();
    engine::Color tint = engine::Color::white();
};

// The material colour (tint) of a renderer; renderers without a tint take the colour whole.
engine::Color GetMaterialColor(const engine::MeshRenderer* renderer);
void SetMaterialColor(engine::MeshRenderer* renderer, engine::Color color);

}  // namespace loopvard
