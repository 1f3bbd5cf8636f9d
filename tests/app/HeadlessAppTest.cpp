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
    EXPECT_TRUE(engine::Files::DirectoryExists(dir.str() + "/data"));
}

TEST(HeadlessApp, AScriptedQuitEndsTheRunEarly) {
    TempDir dir;
    std::string script = dir.str() + "/input.txt";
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
    const Case cases[] = {
        {"--headless --bogus", "unknown argument '--bogus'"},
        {"--headless --frames", "--frames needs a value"},
        {"--headless --frames 0", "--frames needs a whole number"},
        {"--headless --frames 12x", "--frames needs a whole number"},
        {"--headless --seed -1", "--seed needs a whole number"},
        {"--headless --scene Nowhere --data-dir '" + dir.str() + "'", "unknown scene 'Nowhere'"},
        {"--headless --data-dir '" + dir.str() + "' --input '" + badScript + "'", "line 1"},
        {"--headless --data-dir '" + dir.str() + "' --input '" + dir.str() + "/none.txt'",
         "cannot read the input script"},
    };
    for (const Case& c : cases) {
        AppRun run = RunApp(c.args);
        EXPECT_NE(run.exitCode, 0) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

}  // namespace
