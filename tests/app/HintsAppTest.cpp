/*
 * Solves a level by hint presses alone and compares their cost with the solution the level design
 * tool prints. The app's state dump gives the hints used, and PiecesMoved runs the tool on the
 * level's table and collects the pieces its solution names. The two numbers must agree, so a
 * change to the hints, the tool or the level table can make this fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::BinaryDir;
using loopvard::test::RunApp;
using loopvard::test::SourceDir;
using loopvard::test::TempDir;

// Reads the first whole number stored under the name, so "hintsUsed":4 gives 4. A missing field
// gives -1, which cannot pass for the zero or positive values the test expects.
int Field(const std::string& dump, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"" + name + "\":(-?[0-9]+)"))) {
        return -1;
    }
    return std::stoi(m[1]);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// The pieces the design tool's fewest-move solution of a level moves.
std::set<std::string> PiecesMoved(const std::string& table, int level) {
    const std::string command = (BinaryDir() / "tools/leveldesign/loopvard_leveldesign").string() +
                                " script '" +
                                (SourceDir() / "content/levels" / (table + ".txt")).string() +
                                "' " + std::to_string(level) + " --heights";
    // A set, so that a piece named on several lines of the solution counts once, just as it should
    // cost one hint.
    std::set<std::string> pieces;
    // pclose runs on every way out of the function. If popen fails the pointer is null, the loop
    // is skipped and the set stays empty, which the test refuses.
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    char line[256];
    while (out && std::fgets(line, sizeof line, out.get()) != nullptr) {
        std::cmatch m;
        if (std::regex_search(line, m, std::regex(" (Scene/Track/[0-9]+)"))) {
            pieces.insert(m[1]);
        }
    }
    return pieces;
}

// Hint presses alone solve a medium level: each moves one piece into place,
// none is cut short, and only the pieces the solution moves cost a hint.
TEST(HintsApp, HintPressesAloneSolveSeasideMediumTwo) {
    TempDir dir;
    const AppRun run = RunApp("--headless --data-dir '" + dir.str() +
                              "/data' --scene SeasidePark --difficulty 2 " + "--level 2 --input '" +
                              (SourceDir() / "tests/app/scripts/hints_only.txt").string() +
                              "' --dump-state '" + dir.str() + "/s.json'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string dump = engine::Files::ReadAllText(dir.str() + "/s.json").value_or("");
    EXPECT_EQ(Count(run.output, "Hint ended prematurely"), 0);
    EXPECT_EQ(Field(dump, "trackComplete"), 1) << dump;
    // The track is complete with no moves counted, so pieces turned by hints do not add to the
    // player's moves.
    EXPECT_EQ(Field(dump, "numberOfMoves"), 0);
    const int available = Field(dump, "hintsAvailable");
    const int used = Field(dump, "hintsUsed");
    // Hints left and hints spent have to add up to ten, so a hint cannot vanish without being
    // counted as used.
    EXPECT_EQ(available + used, 10);
    const auto moved = PiecesMoved("seaside_medium", 2);
    // Without this stop, a tool that printed nothing usable would agree with a run that used no
    // hints.
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(used, static_cast<int>(moved.size()));
}

}  // namespace
