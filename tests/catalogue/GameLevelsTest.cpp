/*
 * Tests the built-in level catalogue: what a request returns for stored levels, for numbers
 * without a level, and under remote switches. GetLevelData looks a level up by world, difficulty
 * and number, while GetLevelDataWorld1Easy can also be given a remote configuration that chooses
 * between layouts and level types. Some records are compared value by value and others only by a
 * telling feature such as the number of locked pieces. The returned records are values of their
 * own, so changing one must not touch the catalogue.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FakeRemoteConfig.h"
#include "catalogue/GameLevels.h"
#include "catalogue/GameLevelsPirates.h"

namespace loopvard {
namespace {

// Leaves out worldType and levelType, because these differ between the kinds of missing level and
// are compared by the caller.
bool NoLevel(const GameLevelData& r) {
    return r.trackCoordinates.empty() && r.trackType.empty() && r.natureType.empty() &&
           r.natureCoordinates.empty() && r.movesForThreeStars == 0 &&
           r.depotCoordinates == engine::Vector3::zero() && r.lockedTracks.empty();
}

struct FallBack {
    int world, difficulty, level;
    const char* worldType;
    const char* levelType;
};

TEST(GameLevelsTest, RecordsWithoutALevel) {
    // How much of the record is filled depends on what was not found. An unknown world, or an
    // unknown difficulty in world 1, gives no world name and type Normal; an unknown difficulty in
    // world 2 leaves both empty; an unknown level number still names its world. The extreme
    // integers make sure that no arithmetic on the number turns it into a valid level, and 98 and
    // 100 enclose the stored level 99.
    const FallBack cases[] = {
        {0, 1, 1, "", "Normal"},
        {3, 1, 1, "", "Normal"},
        {-1, 1, 1, "", "Normal"},
        {INT_MAX, 1, 1, "", "Normal"},
        {1, 4, 1, "", "Normal"},
        {1, 0, 1, "", "Normal"},
        {1, INT_MIN, 1, "", "Normal"},
        {2, 4, 1, "", ""},
        {2, 0, 1, "", ""},
        {1, 1, 73, "Seaside", ""},
        {1, 1, 0, "Seaside", ""},
        {1, 1, -1, "Seaside", ""},
        {1, 1, 98, "Seaside", ""},
        {1, 1, 100, "Seaside", ""},
        {1, 1, INT_MIN, "Seaside", ""},
        {1, 1, INT_MAX, "Seaside", ""},
        {1, 2, 49, "Seaside", ""},
        {1, 3, INT_MIN, "Seaside", ""},
        {2, 1, 49, "PiratesBay", ""},
        {2, 3, INT_MAX, "PiratesBay", ""},
    };
    for (const FallBack& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world << "," << c.difficulty << "," << c.level);
        const GameLevelData r = GameLevels::GetLevelData(c.world, c.difficulty, c.level);
        EXPECT_TRUE(NoLevel(r));
        EXPECT_EQ(r.worldType, c.worldType);
        EXPECT_EQ(r.levelType, c.levelType);
    }
}

TEST(GameLevelsTest, EveryStoredLevelComesBack) {
    // Levels 1 to 72 run without a gap, and the sizes are lower bounds that catch an entry which
    // is missing or cut short.
    for (int level = 1; level <= 72; ++level) {
        const GameLevelData r = GameLevels::GetLevelData(1, 1, level);
        EXPECT_EQ(r.worldType, "Seaside");
        EXPECT_GE(r.trackCoordinates.size(), 12u) << level;
        EXPECT_GE(r.natureType.size(), 14u) << level;
    }
    const GameLevelData test = GameLevels::GetLevelData(1, 1, 99);
    EXPECT_EQ(test.trackType, (std::vector<std::string>{"StraightFlat", "Hill2m"}));
    EXPECT_TRUE(test.natureType.empty());
    EXPECT_EQ(test.movesForThreeStars, 100);
}

struct PieceRow {
    const char* kind;
    float x, y, z, turn;
};
struct SceneryRow {
    const char* kind;
    float x, z;
};

// Type, position and turn of a piece are found at the same index in three lists. The sizes are
// checked first and fatally, so the loop cannot read past a shorter list; the fatal check ends
// this helper, not the calling test.
void ExpectPieces(const GameLevelData& r, const std::vector<PieceRow>& rows) {
    ASSERT_EQ(r.trackType.size(), rows.size());
    ASSERT_EQ(r.trackCoordinates.size(), rows.size());
    ASSERT_EQ(r.trackRotations.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(r.trackType[i], rows[i].kind) << i;
        EXPECT_EQ(r.trackCoordinates[i], engine::Vector3(rows[i].x, rows[i].y, rows[i].z)) << i;
        EXPECT_EQ(r.trackRotations[i], rows[i].turn) << i;
    }
}

TEST(GameLevelsTest, LevelOneDefaultComesBackWhole) {
    const GameLevelData r = GameLevels::GetLevelData(1, 1, 1);
    EXPECT_EQ(r.worldType, "Seaside");
    // The first piece lies over the depot: same x, z and turn, half a unit higher, from -0.2 to
    // 0.3.
    EXPECT_EQ(r.depotCoordinates, engine::Vector3(0, -0.2f, -4));
    EXPECT_EQ(r.depotRotation, 90.0f);
    EXPECT_EQ(r.movesForThreeStars, 100);
    EXPECT_EQ(r.levelType, "");
    EXPECT_TRUE(r.lockedTracks.empty());
    EXPECT_TRUE(r.spawnTracks.empty());
    ExpectPieces(r, {{"StraightFlat", 0, 0.3f, -4, 90},
                     {"TurnFlat", -2, 0.3f, -4, 90},
                     {"Hill2m", -2, 0.3f, -2, 0},
                     {"Hill2m", -2, 0.3f, 0, 180},
                     {"TurnFlat", -2, 0.3f, 2, 180},
                     {"StraightFlat", 0, 0.3f, 2, 0},
                     {"TurnFlat", 2, 0.3f, 2, 270},
                     {"TurnFlat", 2, 0.3f, 0, 0},
                     {"TurnFlat", 0, 0.3f, 0, 90},
                     {"TurnFlat", 0, 0.3f, -2, 90},
                     {"TurnFlat", 2, 0.3f, -2, 270},
                     {"TurnFlat", 2, 0.3f, -4, 0}});
    // The order counts as well, since rows are compared by index. Heights are not listed because
    // scenery is expected at y 0.
    const SceneryRow scenery[] = {
        {"Tree02", 3.83f, -4.29f}, {"Tree01", 4.45f, -2.18f},  {"Tree03", 2.13f, -1.01f},
        {"Tree02", 3.5f, 1.77f},   {"Tree01", 2.55f, 3.23f},   {"Rock01", -0.57f, 0.78f},
        {"Rock02", 4.43f, -0.03f}, {"Tree03", 3.91f, 4.7f},    {"Tree01", -0.73f, -2.12f},
        {"Tree02", -3.07f, 1.96f}, {"Tree03", -2.71f, -4.08f}, {"Rock01", -4.4f, -2.48f},
        {"Rock02", 0.9f, 3.23f},   {"Tree01", -0.95f, 3.29f},  {"Tree01", -4.14f, 4.23f},
        {"Tree02", -4.65f, -0.9f}};
    ASSERT_EQ(r.natureType.size(), std::size(scenery));
    ASSERT_EQ(r.natureCoordinates.size(), std::size(scenery));
    // The list of turns is empty although there are 16 items, so code reading a record cannot
    // assume one turn for each item.
    EXPECT_TRUE(r.natureRotations.empty()) << "this entry stores no scenery turns";
    for (std::size_t i = 0; i < std::size(scenery); ++i) {
        EXPECT_EQ(r.natureType[i], scenery[i].kind) << i;
        EXPECT_EQ(r.natureCoordinates[i], engine::Vector3(scenery[i].x, 0, scenery[i].z)) << i;
    }
}

TEST(GameLevelsTest, LevelOneAlternativeAndLevelFourKeepTheirLocksAndTurns) {
    FakeRemoteConfig remote;
    remote.fetched = true;
    // With fetched set, the value 0 selects the alternative layout. Without a fetch the default
    // layout of the test above is returned.
    remote.ints["seaside_easy_level_01"] = 0;
    const GameLevelData alternative = GameLevels::GetLevelDataWorld1Easy(1, remote);
    EXPECT_EQ(alternative.lockedTracks,
              (std::vector<std::int32_t>{1, 2, 3, 4, 7, 9, 10, 11, 12, 13, 15, 19}));
    // Here the turns are stored, one for each of 18 items and all 0, unlike the default layout
    // with its empty list.
    EXPECT_EQ(alternative.natureRotations, std::vector<float>(18, 0.0f));
    EXPECT_EQ(alternative.natureType.front(), "TurnTunnel02");
    EXPECT_EQ(alternative.trackCoordinates[4], engine::Vector3(-4, 1.3f, 0));
    const GameLevelData four = GameLevels::GetLevelData(1, 1, 4);
    EXPECT_EQ(four.lockedTracks, (std::vector<std::int32_t>{6, 11, 15, 21}));
    EXPECT_EQ(four.trackType[6], "Hill4m");
    // The piece after the Hill4m stands at 4.3, four units above the usual ground height of 0.3.
    EXPECT_EQ(four.trackCoordinates[7], engine::Vector3(4, 4.3f, 4));
    EXPECT_EQ(four.natureRotations.size(), 18u);
}

TEST(GameLevelsTest, LevelNinetyNineIsTwoPieces) {
    const GameLevelData r = GameLevels::GetLevelData(1, 1, 99);
    EXPECT_EQ(r.depotCoordinates, engine::Vector3(2, -0.2f, -4));
    EXPECT_EQ(r.depotRotation, 90.0f);
    ExpectPieces(r, {{"StraightFlat", 2, 0.3f, -4, 90}, {"Hill2m", 0, 0.3f, -4, 270}});
    EXPECT_TRUE(r.natureType.empty());
    EXPECT_TRUE(r.natureRotations.empty());
    EXPECT_EQ(r.movesForThreeStars, 100);
}

// One remote setting and the number of locked pieces expected from it.
struct Variant {
    int level;
    bool fetched;
    std::int64_t value;
    std::size_t locked;  // tells the layouts apart
};

// Without a fetch the value is ignored: level 5 gives 13 locked pieces for an unfetched 2, but 2
// for a fetched one. For level 1 a fetched 0 gives the alternative, 1 and 7 the default.
// 4294967296 is 2 to the power of 32, whose low 32 bits are 0, and it must act like 0: 12 locked
// pieces on level 1 and 6 on level 6.
TEST(GameLevelsTest, RemoteSwitchesChooseTheLayout) {
    const Variant cases[] = {
        {1, false, 0, 0},          {1, true, 0, 12},  {1, true, 1, 0},  {1, true, 7, 0},
        {1, true, 4294967296, 12}, {2, false, 1, 18}, {2, true, 0, 18}, {2, true, 1, 13},
        {3, true, 0, 8},           {3, true, 1, 5},   {5, true, 0, 13}, {5, true, 2, 2},
        {5, false, 2, 13},         {6, false, 0, 4},  {6, true, 0, 6},  {6, true, 1, 4},
        {6, true, 4294967296, 6},
    };
    for (const Variant& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " value " << c.value);
        FakeRemoteConfig remote;
        remote.fetched = c.fetched;
        // The zero before the digit is part of the text, so this works for one-digit levels: 5
        // gives seaside_easy_level_05.
        const std::string key = std::string("seaside_easy_level_0") + std::to_string(c.level);
        remote.ints[key] = c.value;
        EXPECT_EQ(GameLevels::GetLevelDataWorld1Easy(c.level, remote).lockedTracks.size(),
                  c.locked);
    }
}

// The call without a configuration must match one whose configuration was never fetched, on the
// levels that have switches and on level 4 and 10 with their loose coaster type.
TEST(GameLevelsTest, NoServiceMeansNotFetched) {
    for (int level : {1, 2, 3, 4, 5, 6, 10}) {
        const GameLevelData r = GameLevels::GetLevelDataWorld1Easy(level);
        FakeRemoteConfig notFetched;
        const GameLevelData expected = GameLevels::GetLevelDataWorld1Easy(level, notFetched);
        EXPECT_EQ(r.lockedTracks, expected.lockedTracks) << level;
        EXPECT_EQ(r.levelType, expected.levelType) << level;
    }
}

TEST(GameLevelsTest, LooseCoasterSwitchOnlyOnLevelsFourAndTen) {
    // The type is taken away only when the configuration was fetched and says false, and only on
    // levels 4 and 10. An unfetched false changes nothing, and levels 16 and 52 keep their type
    // even with a fetched false.
    struct Case {
        int level;
        bool fetched, loose;
        const char* type;
    } cases[] = {
        {4, false, false, "LooseCoaster"},
        {4, true, true, "LooseCoaster"},
        {4, true, false, ""},
        {10, true, false, ""},
        {10, false, false, "LooseCoaster"},
        {16, true, false, "LooseCoaster"},
        {52, true, false, "LooseCoaster"},
    };
    for (const Case& c : cases) {
        FakeRemoteConfig remote;
        remote.fetched = c.fetched;
        remote.bools["loose_coasters"] = c.loose;
        const GameLevelData r = GameLevels::GetLevelDataWorld1Easy(c.level, remote);
        EXPECT_EQ(r.levelType, c.type) << c.level;
        // The switch changes the type alone; the 22 pieces and the locks of level 4 stay the same
        // either way.
        if (c.level == 4) {
            EXPECT_EQ(r.trackType.size(), 22u);
            EXPECT_EQ(r.lockedTracks, (std::vector<std::int32_t>{6, 11, 15, 21}));
        }
    }
}

// The first record is changed after the second was fetched, and a third is fetched after the
// change. Neither may show the added piece, so records share no lists with each other or with the
// catalogue.
TEST(GameLevelsTest, RecordsAreIndependent) {
    GameLevelData first = GameLevels::GetLevelData(1, 1, 7);
    const GameLevelData second = GameLevels::GetLevelData(1, 1, 7);
    first.trackType.push_back("TurnFlat");
    first.trackCoordinates.push_back({0, 0.3f, 0});
    EXPECT_EQ(second.trackType.size() + 1, first.trackType.size());
    EXPECT_EQ(GameLevels::GetLevelData(1, 1, 7).trackType.size(), second.trackType.size());
}

}  // namespace
}  // namespace loopvard
