#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

// The message box on "Canvas/MessageMenu". It keeps the key of the message
// asked for; the box itself, its catalogue and its buttons grow here.
class MessageMenuManager : public engine::Component {
public:
    std::string shownMessageKey;

    void ShowMessage(const std::string& messageKey);
    // "CustomizationMenu" after world 1 Easy level 3 for a player who has
    // bought nothing yet.
    void CheckEndOfLevelMessages();
    // The messages of entering a world or a level, once the loading screen
    // has uncovered it.
    void CheckWorldMessages();
    // Closes the box.
    void MessageMenuToInitialPosition();
};

}  // namespace loopvard
