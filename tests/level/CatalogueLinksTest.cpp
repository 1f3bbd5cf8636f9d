/*
 * Proves that levels can be solved, by searching for a pose in which their pieces join into one
 * circuit. A small hand-made ring first shows that the search finds a known answer, respects
 * locked pieces and changes heights only when told to. The last test then runs the same search
 * over the level catalogue, so its result rests on the earlier ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/GameLevels.h"
#include "level/SolvedPoseSearch.h"

namespace loopvard {
namespace {

using test::FindSolvedPose;
using test::SearchOptions;

// Station on the x = 4 edge and five pieces round a 2 x 3 block, every piece
// but the station turned a quarter away from its solved yaw.
GameLevelData SmallRing() {
    GameLevelData level;
    level.depotCoordinates = {4, -0.2f, 0};
    // The first entry shares the depot's x and z and is the station. The order matters, because
    // the tests below address pieces by their index in this list.
    const struct {
        float x, z, yaw;
        const char* type;
    } pieces[] = {{4, 0, 0, "StraightFlat"},  {4, 2, 0, "TurnFlat"},    {2, 2, 270, "TurnFlat"},
                  {2, 0, 90, "StraightFlat"}, {2, -2, 180, "TurnFlat"}, {4, -2, 90, "TurnFlat"}};
    for (const auto& p : pieces) {
        level.trackCoordinates.push_back({p.x, 0.3f, p.z});
        level.trackRotations.push_back(p.yaw);
        level.trackType.push_back(p.type);
    }
    level.movesForThreeStars = 5;
    return level;
}

TEST(CatalogueLinksTest, SearchClosesAKnownRing) {
    const auto solved = FindSolvedPose(SmallRing(), {});
    ASSERT_TRUE(solved.has_value());
    // The station counts as part of the circuit: 1 + 5 = 6.
    EXPECT_EQ(solved->circuit.size(), 6u);
    EXPECT_LT(solved->worstJointGap, 0.05f);
}

TEST(CatalogueLinksTest, SearchRefusesARingWithAPieceLockedOutOfPlace) {
    GameLevelData level = SmallRing();
    // Index 3 is the piece at (2, 0). It is stored at yaw 90, and a lock keeps the search from
    // turning it.
    level.lockedTracks.push_back(3);  // the straight, locked across the ring
    EXPECT_FALSE(FindSolvedPose(level, {}).has_value());
}

TEST(CatalogueLinksTest, SearchLowersAPieceOnlyWithHeightMoves) {
    GameLevelData level = SmallRing();
    // Two units above the other pieces, so no set of turns alone can close the ring.
    level.trackCoordinates[3].y = 2.3f;
    EXPECT_FALSE(FindSolvedPose(level, {}).has_value());
    const auto solved = FindSolvedPose(level, {.heightMoves = true});
    ASSERT_TRUE(solved.has_value());
    EXPECT_NEAR(solved->height[3], 0.3f, 1e-5f);
}

// `levels` is the last level number, counted from 1 and included.
struct WorldRange {
    int world;
    int difficulty;
    int levels;
};

// Every level of the catalogue that has landed links end to end in its
// solved pose under the piece geometry.
TEST(CatalogueLinksTest, EveryCatalogueLevelsSolvedPoseLinks) {
    const WorldRange ranges[] = {{1, 1, 72}, {1, 2, 48}, {1, 3, 24},
                                 {2, 1, 48}, {2, 2, 24}, {2, 3, 24}};
    int checked = 0;
    for (const WorldRange& range : ranges) {
        for (int level = 1; level <= range.levels; ++level) {
            const GameLevelData record =
                GameLevels::GetLevelData(range.world, range.difficulty, level);
            if (record.trackCoordinates.empty() || record.levelType == "CrashCourse") {
                continue;
            }
            SCOPED_TRACE("world " + std::to_string(range.world) + " difficulty " +
                         std::to_string(range.difficulty) + " level " + std::to_string(level));
            SearchOptions options;
            // Matches play, where height swipes work from the second difficulty on.
            options.heightMoves = range.difficulty > 1;
            const auto solved = FindSolvedPose(record, options);
            // Stops at the first level without a solution; the trace names it.
            ASSERT_TRUE(solved.has_value());
            EXPECT_LT(solved->worstJointGap, 0.05f);
            ++checked;
        }
    }
    // Without this, a catalogue with no levels to check would count as a pass.
    if (checked == 0) {
        GTEST_SKIP() << "no catalogue level has landed yet";
    }
}

}  // namespace
}  // namespace loopvard
