/*
 * Turns collected stars into tickets and words the count line. The next threshold is looked up by
 * tickets earned, not tickets held, so spending one does not make an old threshold due again.
 */
#include "menus/WorldTicket.h"

#include <cstdint>
#include <optional>

#include "state/GameConstants.h"
#include "state/SaturatingAdd.h"
#include "state/SaveSystem.h"

namespace loopvard {

int PlayerTotalStars(const GameValues& values) {
    int total = values.creatorsPlaceTotalStars;
    for (const auto* list : {&values.seaSideLevelStars, &values.piratesBayLevelStars}) {
        for (const StarEntry& entry : *list) {
            total = SaturatingAdd(total, entry[2]);
        }
    }
    return total;
}

bool TicketDue(const GameValues& values) {
    const std::optional<int> next = GameConstants::TicketThreshold(values.totalTicketsEarned);
    return next.has_value() && PlayerTotalStars(values) >= *next;
}

// Grants one ticket per call, so a total that has passed two thresholds needs two calls. Raising
// totalTicketsEarned moves the next check to the following threshold; both counts change before
// the save.
bool GrantDueTicket(GameValues& values) {
    if (!TicketDue(values)) {
        return false;
    }
    values.playerTickets = SaturatingAdd(values.playerTickets, 1);
    ++values.totalTicketsEarned;
    SaveSystem::SaveGameData(values);
    return true;
}

std::string TicketCountLine(const GameValues& values) {
    std::string line = "You have <color=#F47E1B>" + std::to_string(values.playerTickets) + " " +
                       (values.playerTickets == 1 ? "ticket" : "tickets") + "</color>";
    const std::optional<int> next = GameConstants::TicketThreshold(values.totalTicketsEarned);
    if (!next) {
        return line;
    }
    // Subtracts in 64 bits to avoid int overflow; a threshold of 30 with 28 stars gives 2.
    const std::int64_t missing = std::int64_t{*next} - PlayerTotalStars(values);
    return line + "\nEarn <color=#F47E1B>" + std::to_string(missing) +
           " more stars </color>for next ticket";
}

}  // namespace loopvard
