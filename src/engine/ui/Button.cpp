/*
 * Tracks whether a button is held, picks the tint for its state and runs onClick on a click. The
 * pointer handlers only change state; the new tint shows at the next ApplyTint.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && GroupStateOf(transform()).interactable;
}

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Button::OnDisable() {
    // Otherwise a button disabled while held would still count as pressed when enabled again.
    pressed_ = false;
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (g == nullptr) {
        return;
    }
    Color c = colors.normalColor;
    if (!IsInteractable()) {
        c = colors.disabledColor;
    } else if (pressed_) {
        c = colors.pressedColor;
    }
    g->SetTint(c * colors.colorMultiplier);
}

void Button::OnPointerDown(PointerEventData& data) {
    (void)data;
    pressed_ = IsInteractable();
}

void Button::OnPointerUp(PointerEventData& data) {
    (void)data;
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& data) {
    (void)data;
    // Checked again, because the button may have been locked since the finger went down.
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace engine
