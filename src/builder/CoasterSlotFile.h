#pragma once

#include <optional>
#include <string>

#include "builder/CoasterSaveData.h"

namespace loopvard {

// The slot files "CoasterSave<n>.save" beside the player save, one builder
// coaster each.
struct CoasterSlotFile {
    static std::string SlotPath(int slotNumber);
    static bool Exists(int slotNumber);
    // How many of slots 1 to `slotsAvailable` have a file.
    static int CountSaved(int slotsAvailable);
    // Replaces the slot's file whole or not at all; false when the write
    // failed, the old file then left as it was.
    static bool Write(int slotNumber, const CoasterSaveData& saved);
    // The slot's record; none when the file is missing, empty, cut, holds
    // another root or a record the game cannot rebuild.
    static std::optional<CoasterSaveData> Read(int slotNumber);
};

}  // namespace loopvard
