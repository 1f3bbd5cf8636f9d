#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace loopvard {

// One destination choice: where a guest walks first, how, and what it visits.
struct GuestData {
    engine::Vector3 target;
    // "Run" for the roller coaster; "Walk" or empty otherwise (both walk).
    std::string moveType;
    std::string attractionToVisit;
};

}  // namespace loopvard
