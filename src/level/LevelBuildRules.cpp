/*
 * Settles small choices made while a level is built: the next difficulty, tile name prefixes, the
 * camera's first quarter turn and a ticket threshold. The functions share no state, and only
 * LowerTicketThreshold writes, through the span it is given.
 */
#include "level/LevelBuildRules.h"

#include <cstddef>

namespace loopvard {

int NextDifficultyPastLastLevel(int difficulty, bool mediumUnlocked, bool hardUnlocked) {
    const int next = difficulty + 1;
    if (next >= 4) {
        return 1;
    }
    if (!mediumUnlocked && next >= 2) {
        return 1;
    }
    if (hardUnlocked) {
        return next;
    }
    // Hard is locked here, so difficulty 2 wraps to 1 while 1 still moves on to 2.
    if (next == 3) {
        return 1;
    }
    return next;
}

std::string_view DepotTilePrefix5x5(float xPos, float zPos) {
    if (zPos == -4.0f) {
        if (xPos == 2.0f) {
            return "x2";
        }
        if (xPos == 0.0f) {
            return "x0";
        }
        return "x-2";
    }
    if (zPos == 2.0f) {
        return "y2";
    }
    if (zPos == 0.0f) {
        return "y0";
    }
    return "y-2";
}

std::string_view DepotTilePrefix6x5(float xPos, float zPos) {
    if (zPos == -4.0f) {
        if (xPos == -3.0f) {
            return "x-3";
        }
        if (xPos == -1.0f) {
            return "x-1";
        }
        if (xPos == 1.0f) {
            return "x1";
        }
        return "x3";
    }
    if (zPos == 2.0f) {
        return "z2";
    }
    if (zPos == 0.0f) {
        return "z0";
    }
    return "z-2";
}

int CameraStartQuarter(int tutorialCameraAngle, int randomQuarter) {
    return tutorialCameraAngle <= 3 ? tutorialCameraAngle : randomQuarter;
}

void LowerTicketThreshold(std::span<int> starsToUnlockTickets, int totalTicketsEarned,
                          int totalStars) {
    // Zero has to stop here, because the index below is the count minus one.
    if (totalTicketsEarned < 1 ||
        static_cast<std::size_t>(totalTicketsEarned) > starsToUnlockTickets.size()) {
        return;
    }
    // Three earned tickets address entry 2: a threshold of 50 drops to 42 when 42 stars are held,
    // and stays 50 when 60 are.
    int& threshold = starsToUnlockTickets[static_cast<std::size_t>(totalTicketsEarned - 1)];
    if (totalStars < threshold) {
        threshold = totalStars;
    }
}

}  // namespace loopvard
