#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace loopvard {

// How far the coaster in the scene has come toward each builder achievement,
// measured anew at every call from "Track", "TrackNature", the chosen car and
// skin and the used slots. Quotients grow past 1 beyond the goal.
class BuilderAchievementProgress : public engine::Component {
public:
    // 0 for an identifier outside the table.
    float AchievementProgress(int achievementUniqueID) const;

    float SaveSlotsUsed(int desiredSaves) const;
    float TrackPiecesUsed(int desiredPieces) const;
    float TrackTypesUsed(std::string_view desiredType, int desiredPieces) const;
    float NatureUsed(std::string_view desiredType, int desiredNum) const;
    float TreeTypes(int desiredTypes) const;
    float CrossingsInTrack(int desiredCrossings) const;
    float CustomCarTrackUsed() const;
};

}  // namespace loopvard
