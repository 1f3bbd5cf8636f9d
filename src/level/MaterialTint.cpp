/*
 * Reads and writes a renderer's colour through an optional MaterialTint, so callers need not know
 * whether one is attached.
 */
#include "level/MaterialTint.h"

#include "engine/render/MeshRenderer.h"

namespace loopvard {

engine::Color GetMaterialColor(const engine::MeshRenderer* renderer) {
    if (const auto* tint = renderer->GetComponent<MaterialTint>()) {
        return tint->tint;
    }
    return renderer->color();
}

void SetMaterialColor(engine::MeshRenderer* renderer, engine::Color color) {
    auto* tint = renderer->GetComponent<MaterialTint>();
    if (tint == nullptr) {
        renderer->SetColor(color);
        return;
    }
    // The tint is stored apart from the product, so each call multiplies baseColor afresh and
    // tints never compound.
    tint->tint = color;
    const engine::Color base = tint->baseColor;
    renderer->SetColor({base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a});
}

}  // namespace loopvard
