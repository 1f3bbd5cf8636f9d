#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

// Tints a button shows on its target graphic, by state, times the multiplier.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78431f, 0.78431f, 0.78431f, 1.0f};
    Color disabledColor{0.78431f, 0.78431f, 0.78431f, 0.50196f};
    float colorMultiplier = 1.0f;
};

// A pressable UI element. A press is a finger going down and coming up on it
// without dragging away; it runs onClick. A disabled button (the component)
// or one that is not interactable (itself or through a canvas group) ignores
// presses; only the second shows the disabled tint.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    // The graphic that shows the tint (the image on the same object, when unset).
    Handle<Graphic> targetGraphic;
    UIEvent<> onClick;

    // interactable, and every canvas group above allows it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // Puts the tint of the current state on the target graphic.
    void ApplyTint();

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

private:
    bool pressed_ = false;
};

}  // namespace engine
