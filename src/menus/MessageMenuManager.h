#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "state/GameValues.h"

namespace engine {
class Transform;
}

namespace loopvard {

class GameManager;
struct MessageRow;

// The message box of a scene: a panel that slides up over a full-screen
// blocker with one message of the catalogue (MessageCatalogue.cpp), its
// button set and its picture. A new message replaces the one on screen.
// In a world scene it is "Canvas"/"MessageMenu", in the main menu it lies
// below "MessageMenuCanvas".
class MessageMenuManager : public engine::Component {
public:
    static constexpr float SLIDE_SPEED = 7500.0f;  // canvas units per second
    static constexpr float WORLD_MESSAGE_DELAY = 0.5f;

    float canvasScale = 1.0f;
    engine::Handle<engine::Transform> menuPanel;
    bool animateMenu = false;
    float currentMenuLocation = 0.0f;
    WorldDifficultyPair difficultyMessageAck{0, 0};
    std::string messageType;
    engine::Color32 enabledColor{255, 255, 255, 255};
    engine::Color32 disabledColor{200, 200, 200, 200};

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowMessage(const std::string& message);
    void MessageMenuToInitialPosition();
    engine::Routine ShowDelayedMessage(std::string message, float delayTime);
    void ShowTutorialCompleteMessage();
    void EnableAddHintsButton(bool enable);
    void AddHintsButtonPress();
    void YesPress();
    void OkButtonPress();
    void PlayCoinParticles();
    void TurnBackgroundOn(bool on);
    void TurnOffAllImagesAndButtons();
    static void EnableButton(engine::Transform* buttonContainer, const std::string& buttonName);
    static void ShowImage(engine::Transform* images, const std::string& imageStringContains);

    // The follow-ups (MessageMenuFollowUps.cpp).
    void CheckWorldMessages();
    void HandleDifficultyMessages();
    void UpdateTicketUI(engine::Transform* buttonsContainer, bool comingSoon);
    void SetupCreatorsMenu(engine::Transform* buttonContainer, const std::string& menuType);
    void EnableBuilderNewButton(engine::Transform* button, bool enable) const;
    // "CustomizationMenu" after world 1 Easy level 3 for a player who has
    // bought nothing yet.
    void CheckEndOfLevelMessages();
    engine::Routine LoadMainMenuFromCreatorsPlace(float delay);

    // The world whose unlock box is on screen (2 or 3), or 0.
    int WorldInUnlockBox() const;

private:
    static GameManager* GetGameManager();
    void ApplyRow(const MessageRow& row, engine::Transform* container, engine::Transform* images);
    void CheckDifficultyMessage(int world, const std::vector<StarEntry>& stars);

    // A "NewTicket" box pays its ticket once, at its first acknowledgement.
    bool ticketBoxAcknowledged = false;
};

}  // namespace loopvard
