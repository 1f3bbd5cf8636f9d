#pragma once

#include <string>

#include "state/GameValues.h"

namespace loopvard {

// The world ticket: one per total-star threshold, at most four ever.

// Stars of worlds 1 and 2 and of Creators Place, held to the int range.
int PlayerTotalStars(const GameValues& values);
// The total reaches the next threshold; never with all four tickets earned.
bool TicketDue(const GameValues& values);
// Grants one due ticket (and saves); false when none is due.
bool GrantDueTicket(GameValues& values);
// The unlock box's count line: the tickets in hand and, while a threshold is
// left, the stars still missing for it (zero or fewer until the tickets
// passed at once are granted).
std::string TicketCountLine(const GameValues& values);

}  // namespace loopvard
