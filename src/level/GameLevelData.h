#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace loopvard {

// One level as plain data. The catalogue fills a fresh record for every request;
// the level build reads it once and never changes it. An empty string stands
// for an unset (null) string. Lists of one piece or scenery item are parallel.
struct GameLevelData {
    std::string worldType;
    engine::Vector3 depotCoordinates;
    float depotRotation = 0.0f;
    std::vector<engine::Vector3> trackCoordinates;
    std::vector<float> trackRotations;
    std::vector<std::string> trackType;
    std::vector<std::string> natureType;
    std::vector<engine::Vector3> natureCoordinates;
    std::vector<float> natureRotations;
    std::int32_t movesForThreeStars = 0;
    std::vector<std::int32_t> lockedTracks;
    std::string levelType;
    std::vector<std::int32_t> spawnTracks;
};

}  // namespace loopvard
