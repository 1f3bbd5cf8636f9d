#pragma once

#include <optional>
#include <string>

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

    // Writes the whole state. False when refused (busy) or when writing failed;
    // the old file then stays whole.
    static bool SaveGameData(GameValues& gameValues);
    // The saved record; none when the file is busy, missing, empty, unreadable
    // or holds something other than a GameData. An unreadable or foreign file
    // is kept as "Loopvard.save.unreadable" first.
    static std::optional<GameData> LoadGameData();
    static void DeleteSaveGame();

    static std::string SavePath();
    static std::string UnreadablePath();
};

}  // namespace loopvard
