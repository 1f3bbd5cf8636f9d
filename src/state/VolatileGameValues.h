#pragma once

#include <vector>

namespace loopvard {

// State of one run of the app, never saved.
struct VolatileGameValues {
    static inline int currentWorldNumber = 0;
    static inline int difficultyLevel = 0;
    static inline int currentLevelNumber = 0;
    static inline bool firstload = true;
    static inline std::vector<int> levelsInWorld;
    static inline int builderLoadedFromSlot = 0;
    static inline bool playerChangedRollerCoasterView = false;
};

}  // namespace loopvard
