#pragma once

#include <optional>
#include <vector>

#include "level/GameLevelData.h"

namespace loopvard::test {

// A pose of every piece that closes a circuit from the station's end point
// back to its start point, found by a depth-first search over the quarter
// turns (and, with heights, the lifts) the player may make.
struct SolvedPose {
    std::vector<float> yaw;
    std::vector<float> height;
    std::vector<int> circuit;  // piece indices from the station on
    // Worst distance between two meeting ends of the circuit.
    float worstJointGap = 0.0f;
};

struct SearchOptions {
    bool heightMoves = false;
    int trackMaxHeight = 5;
    long nodeBudget = 5'000'000;
};

std::optional<SolvedPose> FindSolvedPose(const GameLevelData& level, const SearchOptions& options);

}  // namespace loopvard::test
