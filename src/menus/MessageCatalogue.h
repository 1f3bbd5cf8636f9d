#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/math/Vector2.h"

namespace loopvard {

// What a row does beyond text, buttons, picture and layout.
enum class MessageExtra {
    None,
    HintsVideoState,     // the hints video button follows the video's availability
    WorldUnlockedSound,  // the world-unlocked sound
    TicketPanel,         // UpdateTicketUI fills the ticket panel
    CreatorsNewLoad,     // SetupCreatorsMenu with "NewLoad"
    CreatorsNewSaveLoad  // SetupCreatorsMenu with "NewSaveLoad"
};

// One message of the box. Layout values left empty stay as the box resets them.
struct MessageRow {
    std::string_view key;
    // Empty: the "Message" label is switched off.
    std::optional<std::string_view> text;
    bool closeShown;
    std::string_view buttonSet;  // "" for none
    std::string_view picture;    // "" for none
    float messageY;
    std::optional<engine::Vector2> panelSize;
    std::optional<engine::Vector2> buttonsAt;
    std::optional<engine::Vector2> imagesAt;
    std::optional<int> fontSize;
    MessageExtra extra;
};

std::span<const MessageRow> MessageCatalogue();
// The row of a key, or null for a key outside the catalogue.
const MessageRow* FindMessage(std::string_view key);

}  // namespace loopvard
