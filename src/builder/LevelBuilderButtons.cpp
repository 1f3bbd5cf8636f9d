/*
 * Switches the builder's buttons on and off and keeps their tint in step with that state. The
 * height buttons depend on the straight button, so its state has to be set before theirs. Buttons
 * are looked up by path at each call, and a missing one is skipped. The straight button's label
 * and icon follow hillHeight, while undo is reached separately through the canvas.
 */
#include "builder/BuildManager.h"
#include "builder/LevelBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/SceneLookup.h"

// The piece buttons' switches, the straight button's height label and the
// undo button.

namespace loopvard {

namespace {

// Accepts null so that the result of a failed Find can be passed straight in.
engine::Button* ButtonOn(const engine::Transform* button) {
    return button != nullptr ? button->gameObject()->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

engine::Transform* LevelBuilder::StraightButton() const {
    return buildTrackButtons ? buildTrackButtons->Find("StraightButtonsContainer/FlatButton")
                             : nullptr;
}

// `button` must not be null; the callers check it. With `keepBackgroundClear`, images on objects
// named "UpButton" or "DownButton" stay transparent and only the other images and the texts take
// the tint.
void LevelBuilder::TintButton(engine::Transform* button, bool enabled, bool keepBackgroundClear) {
    const engine::Color tint = enabled ? enabledColor : disabledColor;
    for (engine::Image* image :
         button->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        const std::string& name = image->gameObject()->name();
        const bool background = name == "UpButton" || name == "DownButton";
        image->color = keepBackgroundClear && background ? engine::Color(transparentColor) : tint;
    }
    for (engine::Text* text : button->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        text->color = tint;
    }
}

void LevelBuilder::EnableTrackBuilderButton(const std::string& key, bool enable) {
    if (!buildTrackButtons) {
        return;
    }
    engine::Transform* button = key == "Left"       ? buildTrackButtons->Find("LeftTurnButton")
                                : key == "Right"    ? buildTrackButtons->Find("RightTurnButton")
                                : key == "Straight" ? StraightButton()
                                                    : nullptr;
    // Reached for an unknown key as well as for a button absent from the scene.
    if (button == nullptr) {
        return;
    }
    for (engine::Button* each :
         button->gameObject()->GetComponentsInChildren<engine::Button>(true)) {
        each->interactable = enable;
    }
    TintButton(button, enable, false);
}

void LevelBuilder::EnableHeightButton(const std::string& key, bool enable, bool overridePrevState) {
    if (!buildTrackButtons || (key != "Up" && key != "Down")) {
        return;
    }
    engine::Transform* height =
        buildTrackButtons->Find("StraightButtonsContainer/" + key + "Button");
    engine::Button* heightButton = ButtonOn(height);
    if (heightButton == nullptr) {
        return;
    }
    const engine::Button* straight = ButtonOn(StraightButton());
    // A missing straight button counts as off, which forces the height button off too.
    const bool straightOn = straight != nullptr && straight->interactable;
    // Without the override a height button can only be switched off.
    if (straightOn && !overridePrevState && !heightButton->interactable) {
        return;
    }
    // With straight on and Up off, a call with enable true and no override has already returned;
    // with the override it gets here and switches Up on. With straight off the result is off
    // whatever was asked.
    heightButton->interactable = enable && straightOn;
    TintButton(height, heightButton->interactable, true);
}

// Straight goes before Up and Down because their state is worked out from it.
void LevelBuilder::DisableAllBuildTrackButtons() {
    EnableTrackBuilderButton("Left", false);
    EnableTrackBuilderButton("Right", false);
    EnableTrackBuilderButton("Straight", false);
    EnableHeightButton("Up", false, true);
    EnableHeightButton("Down", false, true);
}

// One button still on, a height button included, makes this false; a missing container counts as
// all disabled. Undo lies outside the container and does not count.
bool LevelBuilder::AllTrackButtonsDisabled() const {
    if (!buildTrackButtons) {
        return true;
    }
    for (const engine::Button* button :
         buildTrackButtons->gameObject()->GetComponentsInChildren<engine::Button>(true)) {
        if (button->interactable) {
            return false;
        }
    }
    return true;
}

void LevelBuilder::UpdateHeightTextAndIcon() {
    engine::Transform* straight = StraightButton();
    if (straight == nullptr) {
        return;
    }
    const engine::SpritePtr up[] = {track1mUpSprite, track2mUpSprite, track3mUpSprite,
                                    track4mUpSprite};
    const engine::SpritePtr down[] = {track1mDnSprite, track2mDnSprite, track3mDnSprite,
                                      track4mDnSprite};
    std::string label = "FLAT";
    engine::SpritePtr icon = trackFlatSprite;
    // The range checks keep the array index between 0 and 3: a height of -3 gives "DOWN 3" and
    // down[2]. Zero and heights beyond 4 either way keep the flat label and icon.
    if (hillHeight >= 1 && hillHeight <= 4) {
        label = "UP " + std::to_string(hillHeight);
        icon = up[hillHeight - 1];
    } else if (hillHeight <= -1 && hillHeight >= -4) {
        label = "DOWN " + std::to_string(-hillHeight);
        icon = down[-hillHeight - 1];
    }
    // Label and icon are looked up separately, so one is still updated when the other is missing.
    if (auto* text = straight->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        text->text = label;
    }
    if (engine::Transform* iconObject = straight->Find("Icon")) {
        if (auto* image = iconObject->gameObject()->GetComponent<engine::Image>()) {
            image->sprite = icon;
        }
    }
}

void LevelBuilder::DisableAllBuildAndUndoButtons() {
    DisableAllBuildTrackButtons();
    EnableUndoButton(false);
}

void LevelBuilder::EnableUndoButton(bool enable) {
    engine::GameObject* canvas = FindRootObject("Canvas");
    engine::Transform* undo =
        canvas != nullptr
            ? canvas->transform()->Find("BuilderMenu/LowerLeftButtonContainer/UndoButton")
            : nullptr;
    if (engine::Button* button = ButtonOn(undo)) {
        button->interactable = enable;
    }
}

// The piece buttons go through UpdateBuilderButtons instead of being switched on one by one here;
// undo is switched on without a condition.
void LevelBuilder::EnableBuildButtons() {
    UpdateBuilderButtons();
    EnableUndoButton(true);
}

}  // namespace loopvard
