/*
 * Plays one input script headless twice, with and without the --authoring flag, and checks whether
 * a level source file appears. Each test names a data folder inside its own TempDir and expects
 * the file under that path with "-data" appended. A file that cannot be read becomes an empty
 * string, which the size check then turns into a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::SourceDir;
using loopvard::test::TempDir;

// Searching on from at + 1 counts overlapping matches too: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// The authoring panel's "Write Level" leaves the first level's source in the
// data folder beside the given one, which the write makes.
TEST(AuthoringApp, WriteLevelLeavesTheLevelSourceBesideTheDataFolder) {
    TempDir dir;
    const std::string data = dir.str() + "/d";
    const AppRun run =
        RunApp("--headless --authoring --data-dir '" + data + "' --scene SeasidePark --input '" +
               (SourceDir() / "tests/app/scripts/write_level.txt").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string source =
        engine::Files::ReadAllText(data + "-data/LevelData.txt").value_or("");
    const std::string end = "return gameLevelData;";
    // This has to stop the test: with a source shorter than the ending, the unsigned subtraction
    // below would wrap and substr would throw.
    ASSERT_GE(source.size(), end.size()) << run.output;
    EXPECT_EQ(source.substr(source.size() - end.size()), end);
    EXPECT_EQ(Count(source, "natureType.Add(\"\""), 0);
    // Every piece of Seaside Park easy 1 after the station.
    EXPECT_EQ(Count(source, "//piece\n"), 11);
    EXPECT_GT(Count(source, "//nature\n"), 0);
}

TEST(AuthoringApp, WithoutTheFlagThePanelStaysHidden) {
    TempDir dir;
    const std::string data = dir.str() + "/d";
    const AppRun run = RunApp("--headless --data-dir '" + data + "' --scene SeasidePark --input '" +
                              (SourceDir() / "tests/app/scripts/write_level.txt").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(engine::Files::Exists(data + "-data/LevelData.txt"));
}

}  // namespace
