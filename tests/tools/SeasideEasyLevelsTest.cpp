/*
 * Holds the stored level file against the facts it was designed from. Both are parsed once into a
 * shared read-only object, and the tests look layouts up there by level number and layout name.
 * Some tests compare stored data with the facts directly, one spoils copies to show that the
 * checker notices, and the last solves the layouts by search and judges the solutions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Facts.h"
#include "LevelText.h"
#include "Search.h"
#include "TrackDesign.h"
#include "support/TempDir.h"
#include "tools/LayoutFactsCheck.h"

namespace loopvard {
namespace {

using namespace leveldesign;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stored level file and the facts it was designed from, read once.
struct Stored {
    FactsFile facts;
    LevelFile file;
    // These pointers aim into the levels of this same object, so that list must not change once
    // the map is filled, and a copy of the object would still point into the original.
    std::map<std::pair<int, std::string>, const TextLevel*> byKey;

    // Loading happens on the first call. If a parser throws, the test that called fails and the
    // next call tries again.
    static const Stored& Get() {
        static const Stored stored;
        return stored;
    }
    // Gives null for a level and layout that are not stored, so callers check the result before
    // using it.
    const TextLevel* Find(int level, const std::string& layout) const {
        auto it = byKey.find({level, layout});
        return it == byKey.end() ? nullptr : it->second;
    }

private:
    Stored() {
        const auto source = test::SourceDir();
        const auto factsPath = source / "tools/leveldesign/facts/seaside_easy.facts";
        const auto levelsPath = source / "content/levels/seaside_easy.txt";
        facts = ParseFacts(ReadText(factsPath), factsPath.string());
        file = ParseLevelFile(ReadText(levelsPath), levelsPath.string());
        for (const TextLevel& l : file.levels)
            byKey[{l.level, l.layout}] = &l;
    }
};

TEST(SeasideEasyLevelsTest, EveryLevelAndLayoutIsStored) {
    const Stored& s = Stored::Get();
    // The total leaves no room for extras: 72 numbered defaults, level 99 and the five
    // alternatives make 78.
    EXPECT_EQ(s.file.levels.size(), 78u);
    for (int level = 1; level <= 72; ++level)
        EXPECT_NE(s.Find(level, "default"), nullptr) << level;
    EXPECT_NE(s.Find(99, "default"), nullptr);
    std::set<int> alternatives;
    for (const TextLevel& l : s.file.levels) {
        if (l.layout == "alternative")
            alternatives.insert(l.level);
    }
    EXPECT_EQ(alternatives, (std::set<int>{1, 2, 3, 5, 6}));
}

TEST(SeasideEasyLevelsTest, GivenEntriesAreStoredWhole) {
    const Stored& s = Stored::Get();
    // Without this, an empty list would let the loop below pass with nothing compared.
    ASSERT_FALSE(s.facts.given.empty());
    for (const GivenLevel& given : s.facts.given) {
        const TextLevel* stored = s.Find(given.level.level, given.level.layout);
        ASSERT_NE(stored, nullptr) << given.level.level;
        // Comparing the written form covers everything the writer puts out, and a failure shows
        // both texts.
        EXPECT_EQ(WriteLevel(*stored), WriteLevel(given.level));
        for (const std::string& fault : test::DomainFaults(*stored, {}))
            ADD_FAILURE() << fault;
    }
}

TEST(SeasideEasyLevelsTest, EveryDesignedLayoutKeepsItsFacts) {
    const Stored& s = Stored::Get();
    ASSERT_EQ(s.facts.designs.size(), 74u);
    for (const LayoutFacts& f : s.facts.designs) {
        const TextLevel* stored = s.Find(f.level, f.layout);
        ASSERT_NE(stored, nullptr) << f.level << " " << f.layout;
        // An alternative is judged together with the default of its level; a default gets null
        // here, as the check expects.
        const TextLevel* base = f.layout == "alternative" ? s.Find(f.level, "default") : nullptr;
        for (const std::string& fault : test::LayoutFaults(f, *stored, base))
            ADD_FAILURE() << fault;
    }
}

// The check itself: each broken copy of a stored layout is caught.
TEST(SeasideEasyLevelsTest, TheFactCheckCatchesBrokenLayouts) {
    const Stored& s = Stored::Get();
    const LayoutFacts* facts = nullptr;
    for (const LayoutFacts& f : s.facts.designs) {
        if (f.level == 17)
            facts = &f;  // locks, two crossings, stored scenery turns
    }
    ASSERT_NE(facts, nullptr);
    const TextLevel& stored = *s.Find(17, "default");
    // The untouched layout has to pass first. Otherwise a fault it already had would make each
    // broken copy look caught.
    ASSERT_TRUE(test::LayoutFaults(*facts, stored, nullptr).empty());
    // Each entry spoils one aspect of a layout. The lambdas capture nothing, which is what lets
    // them be stored as plain function pointers.
    const std::vector<std::pair<const char*, void (*)(TextLevel&)>> breaks = {
        {"budget", [](TextLevel& l) { ++l.budget; }},
        {"station turn", [](TextLevel& l) { l.pieces[0].turn = l.depotTurn; }},
        {"scenery count", [](TextLevel& l) { l.scenery.pop_back(); }},
        {"scenery turn", [](TextLevel& l) { l.scenery[0].turn = 45; }},
        {"scenery bounds", [](TextLevel& l) { l.scenery[0].x = 6; }},
        {"lock", [](TextLevel& l) { l.locked.pop_back(); }},
        {"off grid", [](TextLevel& l) { l.pieces[3].x += 1; }},
        {"height", [](TextLevel& l) { l.pieces[3].y += 0.5; }},
        {"highest", [](TextLevel& l) { l.pieces[3].y = 4.3; }},
        {"third piece in a cell",
         [](TextLevel& l) {
             // Takes the first flat straight other than the station's piece and puts it in that
             // piece's cell, then stops so that just one piece is displaced.
             for (TextPiece& p : l.pieces) {
                 if (p.kind == "StraightFlat" && &p != &l.pieces[0]) {
                     p.x = l.pieces[0].x;
                     p.z = l.pieces[0].z;
                     p.y = 2.3;
                     break;
                 }
             }
         }},
        {"crossing order", [](TextLevel& l) {
             // Swaps the first two neighbours in the list that share a cell, starting at 1 so that
             // the station's piece stays first. No piece moves in space, so only the listing order
             // can give the fault away.
             for (std::size_t i = 1; i + 1 < l.pieces.size(); ++i) {
                 if (l.pieces[i].x == l.pieces[i + 1].x && l.pieces[i].z == l.pieces[i + 1].z) {
                     std::swap(l.pieces[i], l.pieces[i + 1]);
                     break;
                 }
             }
         }}};
    for (const auto& [what, change] : breaks) {
        // Starts from a fresh copy each time, so that breaks do not pile up and hide one another.
        TextLevel broken = stored;
        change(broken);
        EXPECT_FALSE(test::LayoutFaults(*facts, broken, nullptr).empty()) << what;
    }
}

TEST(SeasideEasyLevelsTest, SharedSceneryIsTheSame) {
    const Stored& s = Stored::Get();
    for (const LayoutFacts& f : s.facts.designs) {
        // A value of 0 means that the design names no level to take scenery from.
        if (!f.sceneryFrom)
            continue;
        const TextLevel* from = s.Find(f.sceneryFrom, "default");
        const TextLevel* to = s.Find(f.level, f.layout);
        ASSERT_TRUE(from && to);
        // Equal sizes must be certain before both lists are read with one index.
        ASSERT_EQ(from->scenery.size(), to->scenery.size());
        for (std::size_t i = 0; i < from->scenery.size(); ++i) {
            EXPECT_EQ(from->scenery[i].kind, to->scenery[i].kind);
            // Places are compared in hundredths, so tiny differences between doubles do not count.
            // Turns are not compared.
            EXPECT_EQ(Hundredths(from->scenery[i].x), Hundredths(to->scenery[i].x));
            EXPECT_EQ(Hundredths(from->scenery[i].z), Hundredths(to->scenery[i].z));
        }
    }
}

TEST(SeasideEasyLevelsTest, KindTotalsOverAllLayouts) {
    const Stored& s = Stored::Get();
    std::map<std::string, int> pieces, scenery;
    for (const TextLevel& l : s.file.levels) {
        for (const TextPiece& p : l.pieces)
            ++pieces[p.kind];
        for (const TextScenery& item : l.scenery)
            ++scenery[item.kind];
    }
    // Comparing whole maps also catches a kind that appears on one side only, not just a wrong
    // count.
    EXPECT_EQ(pieces, s.facts.totalPieces);
    EXPECT_EQ(scenery, s.facts.totalScenery);
}

// Every layout closes exactly as many circuits as its facts say, the fewest
// A turn tunnel is made for one turn of its bend; the piece under it must
// take that turn once the level is solved.
void ExpectTurnTunnelsFitTheirBends(const TextLevel& level, const SearchResult& proof) {
    static const std::map<std::string, int> TURN_OF_KIND = {
        {"TurnTunnel01", 0}, {"TurnTunnel03", 90}, {"TurnTunnel04", 180}, {"TurnTunnel02", 270}};
    // Pieces are stored in their unsolved turns, so the best moves are applied before the bends
    // are looked at.
    const TextLevel solved = Apply(level, proof.best);
    for (const TextScenery& s : level.scenery) {
        const auto kind = TURN_OF_KIND.find(s.kind);
        if (kind == TURN_OF_KIND.end())
            continue;
        for (const TextPiece& p : solved.pieces) {
            // Neighbouring cells lie 2 apart, so a distance under 1 on both axes picks the
            // tunnel's own cell even if the tunnel stands a little off its centre.
            if (std::fabs(s.x - p.x) < 1 && std::fabs(s.z - p.z) < 1) {
                // Brings the yaw into 0 to 359 before comparing: -90 becomes 270, and 360 becomes
                // 0.
                const int turn = (static_cast<int>(std::lround(p.turn)) % 360 + 360) % 360;
                EXPECT_EQ(turn, kind->second) << s.kind << " at " << s.x << "," << s.z;
            }
        }
    }
}

// moves meet the design targets, and no piece starts solved unless it is
// locked (or, in an alternative, keeps the default's locked turn).
TEST(SeasideEasyLevelsTest, EveryLayoutIsProvedWithinItsTargets) {
    const Stored& s = Stored::Get();
    for (const GivenLevel& given : s.facts.given) {
        const SearchResult proof = Search(given.level, {});
        EXPECT_EQ(proof.circuits, given.circuits) << given.level.level;
        // An entry with no circuit has a fewest count of -1, which would meet any budget without
        // proving anything.
        if (given.circuits > 0) {
            EXPECT_LE(proof.fewestMoves, given.level.budget);
        }
    }
    for (const LayoutFacts& f : s.facts.designs) {
        SCOPED_TRACE(testing::Message() << "level " << f.level << " " << f.layout);
        const TextLevel* stored = s.Find(f.level, f.layout);
        ASSERT_NE(stored, nullptr);
        const SearchResult proof = Search(*stored, {});
        EXPECT_EQ(proof.circuits, f.circuits);
        // The limits come from the budget in the facts, so a layout that is too easy fails as well
        // as one that is too hard.
        EXPECT_GE(proof.fewestMoves, FewestLowerBound(f.budget));
        EXPECT_LE(proof.fewestMoves, FewestUpperBound(f.budget));
        for (const std::string& fault : test::TrackClearanceFaults(*stored, proof)) {
            ADD_FAILURE() << fault;
        }
        ExpectTurnTunnelsFitTheirBends(*stored, proof);
        const TextLevel* base = f.layout == "alternative" ? s.Find(f.level, "default") : nullptr;
        // Index 0 is the station's piece, which is left out. The proof's lists run parallel to the
        // pieces, so one index serves them all.
        for (std::size_t i = 1; i < proof.best.size(); ++i) {
            // What remains are pieces on the circuit that need no turn, and these must have a
            // reason to start solved.
            if (!proof.onCircuit[i] || proof.best[i].quarterTurns != 0)
                continue;
            const auto lockedIn = [&](const TextLevel* l) {
                // A null layout counts as having no locks, which covers defaults, where there is
                // no base.
                return l && std::count(l->locked.begin(), l->locked.end(), static_cast<int>(i)) > 0;
            };
            bool lowerOfCrossing = false;  // it turns with its upper piece
            // Looks for a higher piece in the same cell. Places are compared in hundredths for the
            // same reason as with the scenery.
            for (const TextPiece& other : stored->pieces) {
                lowerOfCrossing =
                    lowerOfCrossing || (Hundredths(other.x) == Hundredths(stored->pieces[i].x) &&
                                        Hundredths(other.z) == Hundredths(stored->pieces[i].z) &&
                                        other.y > stored->pieces[i].y);
            }
            if (lowerOfCrossing)
                continue;
            EXPECT_TRUE(lockedIn(stored) || lockedIn(base)) << "piece " << i << " starts solved";
        }
    }
}

}  // namespace
}  // namespace loopvard
