/*
 * Checks the level design tools from two sides: some tests run the built programs through a shell
 * and judge exit code and output, others call the parsing, search and listing code directly. The
 * direct search tests share one small ring of six pieces, parsed from text, which they solve with
 * the search's own best moves and then spoil in a controlled way, so the expected move counts can
 * be worked out by hand. Expected file contents come from the source tree, and files the tests
 * write go to a temporary directory.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ExitListing.h"
#include "Facts.h"
#include "InputScript.h"
#include "LevelSource.h"
#include "LevelText.h"
#include "Search.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

using namespace leveldesign;

// An exit code of -1 means that the pipe could not be opened or that the command did not exit
// normally. It cannot be mistaken for a real exit code, as those are never negative.
struct ToolRun {
    int exitCode;
    std::string output;
};

// Runs a built tool with arguments (quoted by the caller), collecting its output.
ToolRun RunTool(const std::string& tool, const std::string& args) {
    // Error text is sent down the same pipe as normal output, so a test can look for a message
    // whichever stream carried it.
    const std::string command = tool + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (pipe == nullptr)
        return run;
    char buffer[512];
    // A line longer than 511 characters arrives in several pieces, which join up again in the
    // output. Reading to the end before closing lets the tool finish writing.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    const int status = pclose(pipe);
    // The value from pclose is a wait status, not an exit code, so it has to be unpacked before a
    // test can compare it with 0 or 1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Binary mode keeps line endings as stored, which the byte for byte comparisons depend on. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Single quotes keep spaces and shell characters in a path from being interpreted. The path itself
// must not hold a single quote, as that would end the quoting early.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

TEST(LevelDesignToolTest, RegeneratesTheStoredTableByteForByte) {
    test::TempDir dir;
    const auto facts = test::SourceDir() / "tools/leveldesign/facts/seaside_easy.facts";
    const auto out = dir.path() / "seaside_easy.txt";
    const ToolRun run =
        RunTool(LOOPVARD_LEVELDESIGN, "design " + Quoted(facts) + " " + Quoted(out));
    // Stops here when the tool failed, so the report shows its output instead of a mismatch with a
    // file it may not have written.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadText(out), ReadText(test::SourceDir() / "content/levels/seaside_easy.txt"));
}

TEST(LevelDesignToolTest, ProvesEveryLayoutOfAFile) {
    const auto levels = test::SourceDir() / "content/levels/seaside_easy.txt";
    const ToolRun run = RunTool(LOOPVARD_LEVELDESIGN, "prove " + Quoted(levels));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Level 4 has to close one circuit. Level 99 closes none, and its fewest moves are then
    // printed as -1.
    EXPECT_NE(run.output.find("level 4 default: circuits 1, fewest moves "), std::string::npos);
    EXPECT_NE(run.output.find("level 99 default: circuits 0, fewest moves -1"), std::string::npos);
}

TEST(LevelDesignToolTest, ScriptsTheFewestMoveSolutionAsInputLines) {
    const auto levels = test::SourceDir() / "content/levels/seaside_easy.txt";
    const ToolRun run = RunTool(LOOPVARD_LEVELDESIGN, "script " + Quoted(levels) + " 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The committed clear script starts from this output.
    const std::string clear =
        ReadText(test::SourceDir() / "tests/app/scripts/seaside_easy1_clear.txt");
    // Only the start is compared, over the length of the tool's output, so the committed script
    // may go on with further lines.
    EXPECT_EQ(clear.substr(0, run.output.size()), run.output);
    EXPECT_NE(run.output.find("\n10 tap Scene/Track/"), std::string::npos) << run.output;
    // The leading space parts each ending from the quoted path. They stand for a stray word after
    // a good level number, a level the file does not hold, and a level that is no number.
    for (const char* refused : {" 1 sideways", " 100", " x"}) {
        EXPECT_NE(RunTool(LOOPVARD_LEVELDESIGN, "script " + Quoted(levels) + refused).exitCode, 0)
            << refused;
    }
}

TEST(LevelDesignToolTest, AScriptMovesACrossingByItsUpperPiece) {
    TextLevel level;
    level.pieces = {{"StraightFlat", 0, 0.3, 0, 0},
                    {"StraightFlat", 2, 0.3, 0, 0},  // under piece 2: no place of its own
                    {"StraightFlat", 2, 2.3, 0, 90},
                    {"TurnFlat", 4, 0.3, 0, 0}};
    // Pieces 1 and 2 share a cell and carry the same moves, yet these appear once, under Track/1.
    // Piece 3 therefore becomes Track/2, and its two quarter turns give two taps. Successive
    // inputs are 25 apart: 10, 35, 60, 85, 110.
    const std::vector<PieceMoves> moves = {{0, 0}, {1, -1}, {1, -1}, {2, 1}};
    EXPECT_EQ(InputScript(level, moves),
              "10 tap Scene/Track/1\n"
              "35 swipe-down Scene/Track/1\n"
              "60 tap Scene/Track/2\n"
              "85 tap Scene/Track/2\n"
              "110 swipe-up Scene/Track/2\n");
}

// Station on the x = 4 edge and five pieces round a 2 x 2 block, each a
// quarter turn past its solved yaw.
constexpr const char* RING = R"(level 1 default
depot 4 -0.2 0 0
budget 10
type -
locked -
spawn -
piece StraightFlat 4 0.3 0 0
piece TurnFlat 4 0.3 2 0
piece TurnFlat 2 0.3 2 270
piece StraightFlat 2 0.3 0 90
piece TurnFlat 2 0.3 -2 180
piece TurnFlat 4 0.3 -2 90
sceneryTurns no
end
)";

TextLevel Ring() {
    return ParseLevelFile(RING, "ring").levels.at(0);
}

// The remainder from fmod keeps the sign of its input, so a negative yaw is lifted into the range
// from 0 up to 360. Turning 0 by -1 quarter gives -90, then 270.
double Turned(double turn, int quarters) {
    const double t = std::fmod(turn + 90.0 * quarters, 360.0);
    return t < 0 ? t + 360 : t;
}

TEST(LevelDesignToolTest, SearchCountsTheFewestMovesToClose) {
    // Five pieces are one move short of their solved yaw and the station's piece already fits,
    // hence five moves. The unsolved ring has a circuit length of 0, the solved one counts all six
    // pieces.
    const SearchResult ring = Search(Ring(), {});
    EXPECT_EQ(ring.circuits, 1);
    EXPECT_EQ(ring.fewestMoves, 5);
    EXPECT_EQ(CircuitLength(Ring()), 0);

    const TextLevel solved = Apply(Ring(), ring.best);
    EXPECT_EQ(Search(solved, {}).fewestMoves, 0);
    EXPECT_EQ(CircuitLength(solved), 6);

    TextLevel level = solved;
    // One quarter backwards needs three more moves of -90 to come full circle.
    level.pieces[1].turn = Turned(level.pieces[1].turn, -1);  // each move turns by -90
    level.pieces[3].turn = Turned(level.pieces[3].turn, 2);   // a flat straight looks the same
    level.pieces[4].turn = Turned(level.pieces[4].turn, 2);
    EXPECT_EQ(Search(level, {}).fewestMoves, 3 + 0 + 2);

    // Locks are piece indices. Piece 1 still needs its three turns but may no longer take them, so
    // nothing closes.
    level.locked = {1};  // locked out of place
    EXPECT_EQ(Search(level, {}).circuits, 0);
    EXPECT_EQ(Search(level, {}).fewestMoves, -1);
}

// The ring is listed from the station's start side: listed again from its
// exit, piece 1 stands at (4, -2) and the locks follow their pieces.
TEST(LevelDesignToolTest, ACircuitIsListedAgainFromTheStationsExit) {
    TextLevel level = Apply(Ring(), Search(Ring(), {}).best);
    level.pieces.push_back({"StraightFlat", -2, 0.3, 0, 0});  // off the circuit
    level.locked = {1, 4};
    const double exitTurn = level.pieces[5].turn;
    const SearchResult proof = Search(level, {});
    ASSERT_EQ(proof.circuits, 1);
    // The five ring pieces after the station reverse their order: old index i becomes 6 - i. The
    // locks 1 and 4 thus become 5 and 2, stored in ascending order, while the loose piece stays
    // last.
    ListFromExit(level, proof);
    const double cells[][2] = {{4, 0}, {4, -2}, {2, -2}, {2, 0}, {2, 2}, {4, 2}, {-2, 0}};
    ASSERT_EQ(level.pieces.size(), 7u);
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        EXPECT_EQ(level.pieces[i].x, cells[i][0]) << i;
        EXPECT_EQ(level.pieces[i].z, cells[i][1]) << i;
    }
    EXPECT_EQ(level.pieces[1].turn, exitTurn) << "poses stay";
    EXPECT_EQ(level.locked, (std::vector<std::int32_t>{2, 5}));
    EXPECT_EQ(Search(level, {}).fewestMoves, proof.fewestMoves);
}

TEST(LevelDesignToolTest, SearchLiftsPiecesOnlyWithHeightMoves) {
    TextLevel level = Apply(Ring(), Search(Ring(), {}).best);
    // The piece is raised from 0.3 to 2.3. Without height moves the ring stays open; with them,
    // two moves bring it back down.
    level.pieces[3].y = 2.3;
    EXPECT_EQ(Search(level, {}).circuits, 0);
    SearchOptions heights;
    heights.heightMoves = true;
    const SearchResult lowered = Search(level, heights);
    EXPECT_EQ(lowered.circuits, 1);
    EXPECT_EQ(lowered.fewestMoves, 2);
}

struct Malformed {
    const char* change;               // replaces the ring's "budget 10" line
    const char* message;              // expected in the error
    const char* locked = "locked -";  // replaces its "locked -" line
};

TEST(LevelDesignToolTest, MalformedLevelFilesNameTheLineAndFault) {
    const Malformed cases[] = {
        {"budget ten", "ring:3: 'ten' is not a whole number"},
        {"budget 10\npiece Loop 0 0.3 0 0", "ring:4: unknown piece kind 'Loop'"},
        {"budget 10\npiece TurnFlat 0 0.333 0 0", "more than two decimals"},
        {"budget 10", "locked index 9 names no piece", "locked 9"},
        {"budget 10", "locked index 2 listed twice", "locked 2 2"},
        {"budget 10\nwobble 1", "ring:4: unknown line 'wobble'"},
        {"", "lacks one of 'depot', 'budget', 'sceneryTurns'"},
    };
    for (const Malformed& c : cases) {
        std::string text = RING;
        // The lengths 9 and 8 are those of "budget 10" and "locked -". The second search runs
        // after the first replacement, because that may have shifted the text.
        text.replace(text.find("budget 10"), 9, c.change);
        text.replace(text.find("locked -"), 8, c.locked);
        try {
            ParseLevelFile(text, "ring");
            ADD_FAILURE() << "accepted: " << c.change;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The same level and layout may not appear twice in a file, and an alternative may not stand
    // without its default.
    EXPECT_THROW(ParseLevelFile(std::string(RING) + "\n" + RING, "ring"), FormatError);
    std::string alternative = RING;
    alternative.replace(alternative.find("default"), 7, "alternative");
    EXPECT_THROW(ParseLevelFile(alternative, "ring"), FormatError);
}

// Writing what was parsed must give the same bytes, so the stored file has to be in exactly the
// form the writer produces.
TEST(LevelDesignToolTest, LevelFilesRoundTrip) {
    const auto path = test::SourceDir() / "content/levels/seaside_easy.txt";
    const std::string text = ReadText(path);
    EXPECT_EQ(WriteLevelFile(ParseLevelFile(text, path.string())), text);
}

TEST(LevelDesignToolTest, TheTableCompilerRefusesABrokenFile) {
    test::TempDir dir;
    const auto broken = dir.path() / "broken.txt";
    std::ofstream(broken) << "level 1 default\nbudget 1\n";
    const ToolRun run = RunTool(LOOPVARD_LEVELGEN,
                                Quoted(broken) + " SeasideEasy " + Quoted(dir.path() / "out.cpp"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("broken.txt:1: level 1 has no 'end'"), std::string::npos)
        << run.output;
}

TEST(LevelDesignToolTest, FactsNameTheirFaults) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"design 3 default\nbudget x\nend\n", "f:2: 'x' is not a whole number"},
        {"design 3 default\ncolour red\nend\n", "f:2: unknown fact 'colour'"},
        {"design 3 default\nbudget 3\n", "design without 'end'"},
        {"design 3 alternative\nend\n", "needs its default designed first"},
    };
    for (const auto& c : cases) {
        try {
            ParseFacts(c.text, "f");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The number after lowerFirst may be left out and then counts as 1.
    const FactsFile facts = ParseFacts(
        "design 45 default\nlowerFirst\nend\ndesign 46 default\nlowerFirst 2\nend\n", "f");
    EXPECT_EQ(facts.designs.at(0).lowerFirst, 1);
    EXPECT_EQ(facts.designs.at(1).lowerFirst, 2);
}

}  // namespace
}  // namespace loopvard
