#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/GameData.h"

namespace loopvard {

class GameValues;

// The save file "Loopvard.save" in the persistent data folder: one GameData
// record, rewritten whole at every save.
class SaveSystem {
public:
    static constexpr int SAVE_CONTENTS_REVISION = 5;
    // Set while a save or a load has the file open; a request meanwhile is refused.
    static inline bool saveFileOpen = false;
    // Set by a load that found a save it could neither read nor keep aside:
    // the run goes on in memory and every save is refused, so that nothing
    // writes over that file.
    static inline bool saveFileGuarded = false;
    // How many unreadable saves are kept aside; older ones are removed.
    static constexpr std::size_t keptUnreadableSaves = 5;

    // Writes the whole state. False when refused (busy or guarded) or when
    // writing failed; the old file then stays whole.
    static bool SaveGameData(GameValues& gameValues);
    // The saved record; none when the file is busy, missing, empty, unreadable
    // or holds something other than a GameData. A file that cannot be read or
    // parsed is first copied aside under a time-stamped name
    // ("Loopvard.save.unreadable-<time>"); when that fails too, saves are
    // guarded until a later load finds the file usable or gone.
    static std::optional<GameData> LoadGameData();
    static void DeleteSaveGame();

    static std::string SavePath();
    // The copies kept aside, oldest first.
    static std::vector<std::string> KeptUnreadablePaths();
};

}  // namespace loopvard
