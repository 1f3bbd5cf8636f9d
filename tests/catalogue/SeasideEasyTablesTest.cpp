/*
 * Holds the catalogue's easy records of world 1 to stated tables of depots, budgets, counts,
 * locks, crossings, heights and turns. The records are fetched once through a fake remote config
 * into one static list, which the tests only read, so they can run in any order. Two helpers work
 * from tables that go from a value to the levels that have it: CheckTable takes a level with all
 * its layouts, CheckCounts can tell a default layout from its alternative. Both also count the
 * names they meet, so a level missing from a table fails instead of going unchecked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FakeRemoteConfig.h"
#include "catalogue/GameLevels.h"

namespace loopvard {
namespace {

// One stored layout as the catalogue hands it out.
struct Layout {
    int level;
    // Whether the remote config was set to choose the level's other layout.
    bool alternative;
    GameLevelData record;
};

GameLevelData Lookup(int level, bool alternative) {
    FakeRemoteConfig remote;
    // The choice below is stored for default lookups too; what marks an alternative lookup is that
    // the config counts as fetched.
    remote.fetched = alternative;
    // Levels 1 and 6 have their alternative at the value 0, the others at 1. An alternative lookup
    // of level 6 thus sets seaside_easy_level_06 to 0, and one of level 5 sets
    // seaside_easy_level_05 to 1.
    const bool zeroChoosesAlternative = level == 1 || level == 6;
    remote.ints["seaside_easy_level_0" + std::to_string(level)] = zeroChoosesAlternative ? 0 : 1;
    return GameLevels::GetLevelDataWorld1Easy(level, remote);
}

const std::vector<Layout>& Layouts() {
    // Built on the first call and kept until the program ends, so the references that Find returns
    // stay valid across tests.
    static const std::vector<Layout> layouts = [] {
        std::vector<Layout> all;
        for (int level = 1; level <= 72; ++level) {
            all.push_back({level, false, Lookup(level, false)});
            // Five levels have an alternative, which makes 72 + 5 layouts here and 78 with level
            // 99.
            if (level == 1 || level == 2 || level == 3 || level == 5 || level == 6) {
                all.push_back({level, true, Lookup(level, true)});
            }
        }
        // Level 99 lies outside the run of 1 to 72 but appears in the tables like the others, with
        // 2 pieces and no scenery.
        all.push_back({99, false, Lookup(99, false)});
        return all;
    }();
    return layouts;
}

// Throws for an unknown pair, such as an alternative of level 4, so a wrong number in a test fails
// at once.
const Layout& Find(int level, bool alternative = false) {
    for (const Layout& l : Layouts()) {
        if (l.level == level && l.alternative == alternative)
            return l;
    }
    throw std::out_of_range("no such layout");
}

// A table of the form "value: levels" where a level names all its layouts.
template <class T>
void CheckTable(const std::map<T, std::vector<int>>& table, T (*measure)(const GameLevelData&),
                const char* what) {
    std::set<int> named;
    for (const auto& [value, levels] : table) {
        for (int level : levels) {
            named.insert(level);
            for (const Layout& l : Layouts()) {
                // No break after a match: where a level has two layouts, both must have the stated
                // value.
                if (l.level == level) {
                    EXPECT_EQ(measure(l.record), value)
                        << what << ", level " << level << (l.alternative ? " alternative" : "");
                }
            }
        }
    }
    // 72 levels and level 99 make 73. A level listed under two values would not raise this number,
    // but it fails the comparison for one of them.
    EXPECT_EQ(named.size(), 73u) << what << ": every level is named once";
}

int Budget(const GameLevelData& r) {
    return r.movesForThreeStars;
}
// Gives whole numbers that can be compared and used as map keys: 4.3f becomes 430 despite its
// float error.
int Hundredths(float v) {
    return static_cast<int>(std::lround(v * 100.0f));
}
int Highest(const GameLevelData& r) {
    // The start value lies below the stored heights; a record without pieces would return it
    // unchanged.
    int highest = -1000;
    for (const auto& p : r.trackCoordinates)
        highest = std::max(highest, Hundredths(p.y));
    return highest;
}
int Crossings(const GameLevelData& r) {
    // Height is left out of the key, so two pieces one above the other fall into the same cell.
    std::map<std::pair<int, int>, int> cells;
    for (const auto& p : r.trackCoordinates)
        ++cells[{Hundredths(p.x), Hundredths(p.z)}];
    // Counts cells with exactly two pieces; three in one cell would not count as a crossing.
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.second == 2; }));
}
std::string Depot(const GameLevelData& r) {
    // Joins x, z and turn as whole numbers, so a depot at x -2, z -4 turned by 90 reads
    // "-2,-4,90", the form the table uses.
    return std::to_string(Hundredths(r.depotCoordinates.x) / 100) + "," +
           std::to_string(Hundredths(r.depotCoordinates.z) / 100) + "," +
           std::to_string(Hundredths(r.depotRotation) / 100);
}
bool StationOpposite(const GameLevelData& r) {
    // Asks only whether the two turns differ, not by how much. at() throws if the record has no
    // pieces.
    return Hundredths(r.trackRotations.at(0)) != Hundredths(r.depotRotation);
}

TEST(SeasideEasyTablesTest, DepotPlaceAndStationTurn) {
    CheckTable<std::string>(
        {{"-2,-4,90", {7, 8, 14, 17, 26, 28, 43, 49, 53, 61, 67}},
         {"0,-4,90", {1, 9, 18, 24, 27, 33, 35, 40, 55, 63, 69}},
         {"2,-4,90", {3, 4, 5, 12, 13, 21, 25, 29, 32, 41, 42, 48, 51, 57, 59, 65, 71, 99}},
         {"4,-2,0", {6, 10, 16, 23, 36, 38, 56, 58, 64, 70}},
         {"4,0,0", {2, 20, 30, 39, 45, 46, 50, 52, 60, 66, 72}},
         {"4,2,0", {11, 15, 19, 22, 31, 34, 37, 44, 47, 54, 62, 68}}},
        Depot, "depot");
    const std::set<int> opposite = {2,  6,  8,  11, 17, 18, 19, 21, 24, 25, 26, 28, 31, 33, 37, 39,
                                    40, 43, 44, 46, 49, 50, 53, 54, 57, 58, 61, 62, 65, 66, 69, 70};
    for (const Layout& l : Layouts()) {
        // The list names levels, not layouts, so a level's default and alternative must agree on
        // the station's turn.
        EXPECT_EQ(StationOpposite(l.record), opposite.count(l.level) > 0) << l.level;
        EXPECT_NEAR(l.record.depotCoordinates.y, -0.2f, 1e-5f);
        EXPECT_EQ(l.record.trackType.at(0), "StraightFlat");
        EXPECT_TRUE(l.record.spawnTracks.empty());
    }
}

TEST(SeasideEasyTablesTest, BudgetsAndLevelTypes) {
    CheckTable<int>({{100, {1, 2, 3, 99}},
                     {15, {40}},
                     {20, {33}},
                     {24, {18}},
                     {25, {11, 14, 15, 42}},
                     {26, {49}},
                     {27, {32, 36}},
                     {28, {22, 45}},
                     {29, {13}},
                     {30, {4, 10, 12, 19, 20, 25, 26, 27, 35, 39, 44, 48, 51, 52, 54, 62, 68}},
                     {31, {17}},
                     {32, {63, 65, 67}},
                     {34, {30, 46, 56, 59, 66}},
                     {35, {9, 24, 28, 29, 57, 69, 72}},
                     {36, {16, 50, 53}},
                     {37, {21}},
                     {38, {41}},
                     {40, {5, 6, 7, 8, 23, 31, 34, 37, 38, 43, 47, 55, 61, 64, 70, 71}},
                     {45, {58, 60}}},
                    Budget, "budget");
    // Both layouts of a listed level carry the type; the rest must have an empty one.
    const std::set<int> loose = {4, 10, 16, 23, 32, 41, 52};
    for (const Layout& l : Layouts()) {
        EXPECT_EQ(l.record.levelType, loose.count(l.level) ? "LooseCoaster" : "") << l.level;
    }
}

struct CountRow {
    int count;
    // The letter lets two layouts of one level stand in different rows: level 1 has 12 pieces by
    // default and 20 in its alternative.
    std::vector<std::pair<int, char>> layouts;  // 'd' default, 'a' alternative, 'b' both
};

void CheckCounts(const std::vector<CountRow>& rows, std::size_t (*measure)(const GameLevelData&),
                 const char* what) {
    int named = 0;
    for (const CountRow& row : rows) {
        for (const auto& [level, which] : row.layouts) {
            for (const Layout& l : Layouts()) {
                if (l.level != level)
                    continue;
                // Only a mismatch is skipped, so 'b' takes whatever layouts the level has, and it
                // also fits a level with a single one.
                if ((which == 'd' && l.alternative) || (which == 'a' && !l.alternative))
                    continue;
                EXPECT_EQ(measure(l.record), static_cast<std::size_t>(row.count))
                    << what << ", level " << level << (l.alternative ? " alternative" : "");
                ++named;
            }
        }
    }
    // Counts layouts, not levels: 73 levels and 5 alternatives give 78. A layout named twice
    // raises the number, so the total is wrong for a repeat as well as for a gap.
    EXPECT_EQ(named, 78) << what << ": every layout is named once";
}

std::vector<std::pair<int, char>> Both(std::initializer_list<int> levels) {
    std::vector<std::pair<int, char>> out;
    for (int l : levels)
        out.push_back({l, 'b'});
    return out;
}

// Takes the list by value so that the result of Both can be passed in and extended:
// Plus(Both({33}), {1, 'a'}) gives level 33 with 'b', then level 1 with 'a'.
std::vector<std::pair<int, char>> Plus(std::vector<std::pair<int, char>> a,
                                       std::pair<int, char> b) {
    a.push_back(b);
    return a;
}

std::size_t Pieces(const GameLevelData& r) {
    return r.trackType.size();
}
std::size_t Scenery(const GameLevelData& r) {
    return r.natureType.size();
}
std::size_t Locked(const GameLevelData& r) {
    return r.lockedTracks.size();
}

TEST(SeasideEasyTablesTest, PiecesSceneryAndLocksPerLayout) {
    // Only level 1 needs separate entries for its layouts; at the other levels with an
    // alternative, the number of pieces is the same in both.
    CheckCounts({{2, Both({99})},
                 {12, {{1, 'd'}}},
                 {20, Plus(Both({33}), {1, 'a'})},
                 {21, Both({14})},
                 {22, Both({3, 4, 5})},
                 {23, Both({22, 72})},
                 {24, Both({2, 6, 7, 13, 18, 20, 25, 26, 40, 42})},
                 {25, Both({8,  9,  10, 11, 12, 16, 19, 27, 28, 29, 38, 39, 41, 43, 47,
                            48, 49, 50, 52, 55, 57, 58, 59, 60, 64, 66, 67, 68, 69, 71})},
                 {26, Both({15, 17, 21, 23, 24, 30, 32, 34, 35, 36, 37, 44, 56, 62, 70})},
                 {27, Both({31, 45, 46, 51, 53, 54, 63})},
                 {28, Both({61, 65})}},
                Pieces, "pieces");
    CheckCounts({{0, Both({99})},
                 {14, Both({21, 27, 28, 31, 32, 39, 47, 61, 65})},
                 {15, Both({6, 7, 13, 16, 26, 29, 30, 38, 51, 56, 58, 62})},
                 {16, Plus(Both({10, 12, 19, 20, 23, 41, 43, 46, 53, 54, 59, 66, 67, 69, 70, 71}),
                           {1, 'd'})},
                 {17, Both({33, 34, 37, 42, 44, 45, 50, 52, 55, 57, 68})},
                 {18, Plus(Both({2, 3, 4, 5, 9, 11, 17, 25, 48, 49, 64, 72}), {1, 'a'})},
                 {19, Both({8, 15, 18, 22, 36, 60})},
                 {20, Both({14, 24, 35, 63})},
                 {22, Both({40})}},
                Scenery, "scenery");
    // Layouts that are not listed must have no locks at all. The key holds the layout, because an
    // alternative may lock more pieces than the default (level 6, 4 and 6) or fewer (level 5, 13
    // and 2).
    const std::map<std::pair<int, bool>, std::size_t> locked = {
        {{1, false}, 0},  {{1, true}, 12},  {{2, false}, 18}, {{2, true}, 13},  {{3, false}, 8},
        {{3, true}, 5},   {{4, false}, 4},  {{5, false}, 13}, {{5, true}, 2},   {{6, false}, 4},
        {{6, true}, 6},   {{7, false}, 7},  {{8, false}, 6},  {{9, false}, 12}, {{10, false}, 8},
        {{11, false}, 7}, {{12, false}, 4}, {{14, false}, 1}, {{15, false}, 3}, {{16, false}, 4},
        {{17, false}, 4}, {{23, false}, 3}, {{26, false}, 1}, {{31, false}, 2}, {{34, false}, 1},
        {{47, false}, 1}, {{53, false}, 1}};
    for (const Layout& l : Layouts()) {
        auto it = locked.find({l.level, l.alternative});
        EXPECT_EQ(Locked(l.record), it == locked.end() ? 0u : it->second) << l.level;
        const auto& list = l.record.lockedTracks;
        // Locks are stored in rising order, and piece 0, the station, is never among them.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << l.level;
        EXPECT_EQ(std::count(list.begin(), list.end(), 0), 0) << l.level;
    }
}

TEST(SeasideEasyTablesTest, CrossingsAndHighestPieces) {
    // Crossings returns int, so a lambda converts the result. It captures nothing, which lets it
    // pass as the plain function pointer CheckCounts takes.
    CheckCounts(
        {{1, Plus(Both({6,  13, 16, 21, 22, 23, 24, 30, 32, 34, 39,
                        41, 44, 48, 49, 56, 57, 62, 66, 69, 70}),
                  {1, 'a'})},
         {2, Both({4, 15, 17, 25, 26, 29, 31, 35, 36, 46, 51, 53, 54, 63})},
         {3, Both({37, 45, 61, 65})},
         {0, Plus(Both({2,  3,  5,  7,  8,  9,  10, 11, 12, 14, 18, 19, 20, 27, 28, 33, 38,
                        40, 42, 43, 47, 50, 52, 55, 58, 59, 60, 64, 67, 68, 71, 72, 99}),
                  {1, 'd'})}},
        [](const GameLevelData& r) { return static_cast<std::size_t>(Crossings(r)); }, "crossings");
    // Heights are in hundredths: 30 is a start at ground level, 430 one four units up. These are
    // start heights, without the rise of a hill.
    CheckCounts(
        {{30, Plus(Both({99}), {1, 'd'})},
         {130, Both({5, 16, 24})},
         {230, Plus(Both({7, 14, 17, 22, 23, 25, 33, 35, 36, 38, 42, 43, 48, 49, 57, 70, 72}),
                    {1, 'a'})},
         {330, Both({3,  8,  11, 12, 18, 21, 27, 28, 31, 37, 41, 45, 46, 50,
                     51, 53, 54, 55, 56, 58, 60, 64, 65, 67, 68, 69, 71})},
         {430, Both({2,  4,  6,  9,  10, 13, 15, 19, 20, 26, 29, 30,
                     32, 34, 39, 40, 44, 47, 52, 59, 61, 62, 63, 66})}},
        [](const GameLevelData& r) { return static_cast<std::size_t>(Highest(r)); },
        "highest piece");
    // Crossing pairs stand together, upper piece first, except one each in 45 and 48.
    std::set<int> lowerFirst;
    for (const Layout& l : Layouts()) {
        const auto& at = l.record.trackCoordinates;
        for (std::size_t i = 0; i < at.size(); ++i) {
            // Looks at each pair once, with the earlier piece as i, so comparing the two heights
            // tells which one is listed first.
            for (std::size_t j = i + 1; j < at.size(); ++j) {
                if (Hundredths(at[i].x) != Hundredths(at[j].x) ||
                    Hundredths(at[i].z) != Hundredths(at[j].z)) {
                    continue;
                }
                EXPECT_EQ(j, i + 1) << "level " << l.level;
                if (at[i].y < at[j].y) {
                    // insert reports false for a level already in the set, so a second pair in the
                    // wrong order fails here, even at 45 or 48.
                    EXPECT_TRUE(lowerFirst.insert(l.level).second) << "level " << l.level;
                }
            }
        }
    }
    EXPECT_EQ(lowerFirst, (std::set<int>{45, 48}));
}

// Adds up all 78 layouts, so the pieces of a level with an alternative go in twice. The stated
// totals agree with the table of counts per layout: the piece kinds sum to 1904 and the scenery
// kinds to 1284. A change to one layout therefore has to be made in both places.
TEST(SeasideEasyTablesTest, KindTotalsOverAllLayouts) {
    std::map<std::string, int> pieces, scenery;
    for (const Layout& l : Layouts()) {
        for (const std::string& kind : l.record.trackType)
            ++pieces[kind];
        for (const std::string& kind : l.record.natureType)
            ++scenery[kind];
    }
    // Comparing whole maps also catches a kind that is not listed, such as a misspelt name.
    EXPECT_EQ(pieces, (std::map<std::string, int>{{"TurnFlat", 859},
                                                  {"StraightFlat", 390},
                                                  {"Hill1m", 296},
                                                  {"Hill2m", 216},
                                                  {"Hill3m", 82},
                                                  {"Hill4m", 61}}));
    EXPECT_EQ(scenery, (std::map<std::string, int>{{"Tree01", 299},
                                                   {"Tree02", 282},
                                                   {"Tree03", 278},
                                                   {"Rock01", 156},
                                                   {"Rock02", 152},
                                                   {"TurnTunnel02", 41},
                                                   {"TurnTunnel03", 32},
                                                   {"TurnTunnel01", 30},
                                                   {"TunnelStraightHorizontal", 8},
                                                   {"TunnelVerticalContainer", 6}}));
}

TEST(SeasideEasyTablesTest, SceneryTurnsAndRepeatedTrees) {
    // Layouts whose record stores scenery turns. The others leave the list empty, so code that
    // reads natureRotations cannot rely on an entry for each item.
    const std::set<std::pair<int, bool>> turns = {
        {1, true},   {2, false},  {2, true},   {3, false},  {3, true},   {4, false},  {5, true},
        {6, false},  {6, true},   {7, false},  {8, false},  {11, false}, {14, false}, {15, false},
        {16, false}, {17, false}, {23, false}, {31, false}, {41, false}, {52, false}};
    const std::set<int> repeated = {5, 33, 48, 49, 53, 54};
    for (const Layout& l : Layouts()) {
        const GameLevelData& r = l.record;
        const bool stored = turns.count({l.level, l.alternative}) > 0;
        // Turns are stored for all of a record's items or for none, and the stored ones are zero.
        EXPECT_EQ(r.natureRotations.size(), stored ? r.natureType.size() : 0u) << l.level;
        for (float turn : r.natureRotations)
            EXPECT_EQ(turn, 0.0f);
        int twice = 0;
        for (std::size_t a = 0; a < r.natureCoordinates.size(); ++a) {
            for (std::size_t b = a + 1; b < r.natureCoordinates.size(); ++b) {
                // Counts pairs on the same spot: two trees add 1, three would add 3. The expected
                // number is one pair at a listed level and none elsewhere, and the pair must be of
                // kind Tree01.
                if (r.natureCoordinates[a] == r.natureCoordinates[b]) {
                    ++twice;
                    EXPECT_EQ(r.natureType[a], "Tree01") << l.level;
                }
            }
        }
        EXPECT_EQ(twice, repeated.count(l.level) ? 1 : 0) << l.level;
    }
    const GameLevelData& five = Find(5).record;
    // Turns are not compared here, since the alternative of level 5 stores them while its default
    // and level 48 do not.
    for (const GameLevelData* other : {&Find(5, true).record, &Find(48).record}) {
        EXPECT_EQ(other->natureType, five.natureType);
        EXPECT_EQ(other->natureCoordinates, five.natureCoordinates);
    }
    EXPECT_EQ(std::count(five.natureCoordinates.begin(), five.natureCoordinates.end(),
                         engine::Vector3(-2.55f, 0, -2.99f)),
              2);
}

struct AlternativeRow {
    int level;
    std::vector<std::int32_t> lockedDefault, lockedAlternative;
    // Indices of the pieces that turn between the layouts. Both lists of turns follow this order
    // and must be as long.
    std::vector<int> pieces;
    std::vector<float> turnsDefault, turnsAlternative;
};

TEST(SeasideEasyTablesTest, AlternativesDifferOnlyAsStated) {
    // Level 1 is not in the rows, because its two layouts differ in their number of pieces and
    // could not be compared index by index.
    const AlternativeRow rows[] = {
        {2,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 17, 18, 20, 22, 23},
         {1, 2, 3, 4, 5, 6, 7, 8, 11, 17, 20, 22, 23},
         {9, 12, 18, 19},
         {90, 270, 0, 90},
         {0, 180, 90, 180}},
        {3,
         {1, 2, 4, 8, 10, 11, 15, 19},
         {1, 2, 4, 11, 19},
         {5, 8, 10, 12, 16, 20},
         {180, 270, 90, 270, 90, 270},
         {90, 180, 180, 180, 0, 180}},
        {5,
         {1, 2, 3, 6, 7, 8, 10, 11, 12, 14, 16, 17, 21},
         {1, 21},
         {2, 8, 11, 14},
         {90, 180, 90, 0},
         {180, 270, 180, 90}},
        {6, {1, 2, 3, 8}, {1, 2, 3, 7, 8, 12}, {7, 12}, {180, 270}, {90, 180}},
    };
    for (const AlternativeRow& row : rows) {
        SCOPED_TRACE(row.level);
        const GameLevelData& d = Find(row.level).record;
        const GameLevelData& a = Find(row.level, true).record;
        // Locks are given in full for both layouts, since they may differ freely; kinds, places,
        // scenery places and budget must be equal.
        EXPECT_EQ(d.lockedTracks, row.lockedDefault);
        EXPECT_EQ(a.lockedTracks, row.lockedAlternative);
        EXPECT_EQ(a.trackType, d.trackType);
        EXPECT_EQ(a.trackCoordinates, d.trackCoordinates);
        EXPECT_EQ(a.natureCoordinates, d.natureCoordinates);
        EXPECT_EQ(a.movesForThreeStars, d.movesForThreeStars);
        for (std::size_t k = 0; k < row.pieces.size(); ++k) {
            // At level 2, for example, piece 9 stands at 90 by default and at 0 in the
            // alternative.
            EXPECT_EQ(d.trackRotations.at(row.pieces[k]), row.turnsDefault[k]);
            EXPECT_EQ(a.trackRotations.at(row.pieces[k]), row.turnsAlternative[k]);
        }
        for (std::size_t i = 0; i < d.trackRotations.size(); ++i) {
            // Finds the pieces that may differ, so that the rest can be held equal. A lower piece
            // is recognised by sharing x and z with the piece listed just before it, which works
            // because a crossing lists its upper piece first here. The test i > 0 keeps i - 1 in
            // range.
            const bool stated = std::count(row.pieces.begin(), row.pieces.end(), i) > 0;
            // A crossing's lower piece turns with its upper one.
            const bool lowerOfStated = i > 0 &&
                                       d.trackCoordinates[i].x == d.trackCoordinates[i - 1].x &&
                                       d.trackCoordinates[i].z == d.trackCoordinates[i - 1].z &&
                                       std::count(row.pieces.begin(), row.pieces.end(), i - 1) > 0;
            // A stated piece was compared above. The lower piece of a stated one is only exempt:
            // its turn is not checked.
            if (!stated && !lowerOfStated) {
                EXPECT_EQ(a.trackRotations[i], d.trackRotations[i]) << i;
            }
        }
    }
}

TEST(SeasideEasyTablesTest, LevelSixtyNineKeepsItsSunkenHill) {
    const GameLevelData& r = Find(69).record;
    // Needed before index 24, the last of the 25 pieces, is read.
    ASSERT_EQ(r.trackType.size(), 25u);
    EXPECT_EQ(r.trackType[24], "Hill3m");
    EXPECT_EQ(r.trackCoordinates[24], engine::Vector3(0, 0, 4));
    EXPECT_EQ(r.trackRotations[24], 90.0f);
    for (const Layout& l : Layouts()) {
        for (std::size_t i = 0; i < l.record.trackCoordinates.size(); ++i) {
            // Exempts that one piece alone. It starts at height 0, while the other pieces of level
            // 69 and of all other layouts must start at 30 hundredths or higher.
            if (l.level == 69 && i == 24)
                continue;
            EXPECT_GE(Hundredths(l.record.trackCoordinates[i].y), 30) << l.level << " " << i;
        }
    }
}

}  // namespace
}  // namespace loopvard
