#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Transform;
}

namespace loopvard {

class AudioManager;
class GameManager;

// The settings panel on "SettingsCanvas": three switches (music, sound,
// haptics), the store page, the chat and privacy pages, the way back to the
// main menu in a world scene, and the close button. It slides up from below
// the screen over a full-screen blocker.
class SettingsMenuManager : public engine::Component {
public:
    static constexpr float SLIDE_SPEED = 7500.0f;  // canvas units per second
    static constexpr int FRONT_SORTING_ORDER = 30;
    static constexpr int BACK_SORTING_ORDER = 10;

    engine::SpritePtr greenButton;
    engine::SpritePtr blackWhiteButton;
    engine::SpritePtr musicOn;
    engine::SpritePtr musicOff;
    engine::SpritePtr soundOn;
    engine::SpritePtr soundOff;
    engine::SpritePtr vibrationOn;
    engine::SpritePtr vibrationOff;
    engine::Handle<AudioManager> audioManager;
    float canvasScale = 1.0f;
    bool animateMenu = false;
    engine::Handle<engine::Transform> menuPanel;
    float currentMenuLocation = 0.0f;

    void Start() override;
    void Update() override;

    void OpenSettingsMenu();
    void MenuToInitialPosition();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();
    void MoveCanvasToFront(bool front);
    void TurnBackgroundOn(bool on);
    engine::Transform* GetButtonContainerXform() const;
    engine::Transform* GetToggleButtonXform() const;
    static GameManager* GetGameManager();

private:
    // Shows one switch as on or off.
    void ShowSwitch(int index, bool disabled, const engine::SpritePtr& on,
                    const engine::SpritePtr& off);
};

}  // namespace loopvard
