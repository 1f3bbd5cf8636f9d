/*
 * Runs the app with many command lines and checks the exit code, the printed text and, for some
 * runs, the state dump. Accepted arguments must end with exit code 0, refused ones with 2 and a
 * message that tells what was wrong. The refusals stand in tables that pair the arguments with a
 * part of the expected message, so a new refusal needs only a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::TempDir;

TEST(HeadlessApp, RunsTheFramesAndDumpsItsState) {
    TempDir dir;
    std::string dump = dir.str() + "/out.json";
    AppRun run = RunApp("--headless --frames 120 --seed 7 --data-dir '" + dir.str() + "/data'" +
                        " --dump-state '" + dump + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto text = engine::Files::ReadAllText(dump);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"frameCount\":120"), std::string::npos) << *text;
    EXPECT_NE(text->find("\"activeScene\":\"MainMenu\""), std::string::npos) << *text;
    // The test only names this folder and never makes it, so finding it shows that the run did.
    EXPECT_TRUE(engine::Files::DirectoryExists(dir.str() + "/data"));
}

TEST(HeadlessApp, AScriptedQuitEndsTheRunEarly) {
    TempDir dir;
    std::string script = dir.str() + "/input.txt";
    // Each script line starts with its frame number. The run is allowed 500 frames, but the quit
    // on frame 30 ends it, and the dump has to report 30.
    ASSERT_TRUE(engine::Files::WriteAllText(script, "1 touch down 0 10 10\n30 quit\n"));
    std::string dump = dir.str() + "/out.json";
    AppRun run = RunApp("--headless --frames 500 --data-dir '" + dir.str() + "' --input '" +
                        script + "' --dump-state '" + dump + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(engine::Files::ReadAllText(dump)->find("\"frameCount\":30"), std::string::npos);
}

TEST(HeadlessApp, RefusesBadArgumentsWithAMessage) {
    TempDir dir;
    std::string badScript = dir.str() + "/bad.txt";
    ASSERT_TRUE(engine::Files::WriteAllText(badScript, "1 touch wiggle 0 1 1\n"));
    struct Case {
        std::string args;
        std::string message;
    };
    // The rows go from an unknown flag and a missing value to numbers that are zero, negative or
    // followed by letters, and then to input scripts that are malformed, absent or a folder. "12x"
    // has to be refused as a whole, not read as 12. The malformed script is known by the line
    // number in its message.
    const Case cases[] = {
        {"--headless --bogus", "unknown argument '--bogus'"},
        {"--headless --frames", "--frames needs a value"},
        {"--headless --frames 0", "--frames needs a whole number"},
        {"--headless --frames 12x", "--frames needs a whole number"},
        {"--headless --seed -1", "--seed needs a whole number"},
        {"--headless --data-dir '" + dir.str() + "' --input '" + badScript + "'", "line 1"},
        {"--headless --data-dir '" + dir.str() + "' --input '" + dir.str() + "/none.txt'",
         "cannot read the input script"},
        {"--headless --data-dir '" + dir.str() + "' --input '" + dir.str() + "'",
         "cannot read the input script"},
    };
    for (const Case& c : cases) {
        AppRun run = RunApp(c.args);
        // EXPECT lets the loop go on to the other rows after a failure, and the arguments in the
        // message tell which row it was.
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST(HeadlessApp, HelpGivesEveryFlagItsValuesTheDataFolderAndAnExample) {
    const AppRun run = RunApp("--help");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* flag :
         {"--headless", "--frames N", "--data-dir DIR", "--seed S", "--scene NAME",
          "--difficulty D", "--level L", "--input FILE", "--dump-state FILE", "--window WxH",
          "--screenshot FILE", "--no-videos", "-h, --help"}) {
        // The line break and two spaces tie the flag to the start of a help line, and the space
        // after it ends the name. A flag that is merely mentioned in another flag's description
        // does not count.
        EXPECT_NE(run.output.find("\n  " + std::string(flag) + " "), std::string::npos) << flag;
    }
    // Each of these is looked up as one unbroken text, so a help line that wraps in the middle of
    // one fails the test.
    for (const char* values :
         {"MainMenu, SeasidePark, PiratesBay", "1 easy (default),", "2 medium, 3 hard",
          "SeasidePark: easy 1-72, medium 1-48, hard 1-24",
          "PiratesBay: easy 1-48, medium 1-24, hard 1-24", "$XDG_DATA_HOME/loopvard",
          "~/.local/share/loopvard", "Example: loopvard --scene"}) {
        EXPECT_NE(run.output.find(values), std::string::npos) << values << "\n" << run.output;
    }
}

TEST(HeadlessApp, RefusesAStartTheGameDoesNotHave) {
    TempDir dir;
    // The leading space lets this be joined straight after other arguments.
    const std::string data = " --data-dir '" + dir.str() + "'";
    struct Case {
        std::string args;
        std::string message;
    };
    // Each level row asks for one level past the end: 73 of 72, 49 of 48 and 25 of 24. The first
    // of them gives no difficulty and is answered for easy, the default. The argument PiratesBay
    // appears in the message as "Pirates Cove", so the two spellings must not be made alike here.
    const Case cases[] = {
        {"--scene Nowhere",
         "unknown scene 'Nowhere'; the scenes are MainMenu, SeasidePark, PiratesBay"},
        {"--scene SeasidePark --level 73",
         "--level 73 is past the last level of Seaside Park easy: its levels are 1 to 72"},
        {"--scene SeasidePark --difficulty 2 --level 49",
         "Seaside Park medium: its levels are 1 to 48"},
        {"--scene PiratesBay --difficulty 3 --level 25",
         "Pirates Cove hard: its levels are 1 to 24"},
    };
    for (const Case& c : cases) {
        const AppRun run = RunApp("--headless --frames 2" + data + " " + c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
    // The last level of a table is still played.
    const AppRun last = RunApp("--headless --frames 2" + data + " --scene SeasidePark --level 72");
    // With the row for level 73 this pins the limit from both sides: 72 runs and exits with 0, 73
    // is refused with 2.
    EXPECT_EQ(last.exitCode, 0) << last.output;
}

}  // namespace
