#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

class AudioManager;
class MessageMenuManager;
class VibrationManager;

// A button of the message box; its type, set in the scene, picks the action.
class MessageMenuButton : public engine::Component {
public:
    std::string buttonType;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<MessageMenuManager> messageMenuManager;

    void Start() override;
    void MessageMenuButtonPressed();
    // Plays every particle system on the button and below it.
    void PlayUnlockParticles();

private:
    void FindPartners();
    void Feedback(bool coins);
    void UnlockWithTicket();
    void LoadWorld(int world, int difficulty, int level);
    void LeaveForTheMainMenu();
};

}  // namespace loopvard
