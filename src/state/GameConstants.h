#pragma once

#include <array>
#include <optional>

namespace loopvard {

// Numbers several subsystems share.
struct GameConstants {
    static constexpr int totalWorldsInGame = 3;
    // Total stars of tickets 1 to 4. An entry may be lowered at a level
    // session's start, for the rest of the run.
    static inline std::array<int, 4> starsToUnlockTickets = {75, 250, 800, 1600};
    static constexpr int levelToShowMedMessageInSeaside = 9;
    static constexpr int levelToShowExtraPiecesMessage = 8;
    static constexpr int levelToShowLooseCoastersMessage = 4;
    static constexpr int builderMaxSaveSlots = 20;

    // starsToUnlockTickets[index], or nothing outside the table: with all
    // four tickets earned there is no next threshold, with none no last one.
    static std::optional<int> TicketThreshold(int index) {
        if (index < 0 || index >= static_cast<int>(starsToUnlockTickets.size())) {
            return std::nullopt;
        }
        return starsToUnlockTickets[static_cast<std::size_t>(index)];
    }
};

}  // namespace loopvard
