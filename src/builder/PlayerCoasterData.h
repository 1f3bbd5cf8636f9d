/*
 * Holds one coaster's track, scenery and move history as plain values that can be copied and
 * compared.
 */
#pragma once

#include <string>
#include <vector>

#include "builder/BuilderUndoMoveType.h"
#include "engine/core/DateTime.h"
#include "engine/math/Vector3.h"

namespace loopvard {

// A builder coaster in memory: what a slot file holds, as the rebuild uses it.
struct PlayerCoasterData {
    int worldNumber = 0;
    engine::DateTime saveTime;
    std::string builderState;
    std::string coasterType;
    std::string trackType;
    engine::Vector3 depotPosition;
    engine::Vector3 depotRotation;
    engine::Vector3 completeLoopPos;
    std::vector<BuilderUndoMoveType> playerSavedHistoryList;
    std::vector<std::string> trackTypeList;
    std::vector<engine::Vector3> trackPositionList;
    std::vector<engine::Vector3> trackRotationList;
    // One scenery item is spread over these three lists at the same index, so change them
    // together.
    std::vector<std::string> natureTypeList;
    std::vector<engine::Vector3> naturePositionList;
    std::vector<engine::Vector3> natureRotationList;

    // Compares member by member, so a field added above joins in automatically and needs its own
    // equality.
    bool operator==(const PlayerCoasterData&) const = default;
};

}  // namespace loopvard
