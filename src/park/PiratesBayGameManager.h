#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The second world's extras on "PiratesBayScripts": the cannons and ships that
// celebrate a finished circuit and are reset for the next level.
class PiratesBayGameManager : public engine::Component {
public:
    void PiratesBayPuzzleComplete() {}
    void PiratesBayResetLevel() {}
};

}  // namespace loopvard
