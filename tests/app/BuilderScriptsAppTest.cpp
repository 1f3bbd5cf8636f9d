#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::SourceDir;
using loopvard::test::TempDir;

// The committed builder scripts played headless on a new player.
class BuilderScriptsApp : public ::testing::Test {
protected:
    std::string Play(const char* scene, const char* script) {
        const AppRun run =
            RunApp(std::string("--headless --scene ") + scene + " --level 10000 --data-dir '" +
                   dir.str() + "/data' --dump-state '" + dir.str() + "/s.json' --input '" +
                   (SourceDir() / "tests/app/scripts" / script).string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return engine::Files::ReadAllText(dir.str() + "/s.json").value_or("");
    }
    static int Count(const std::string& text, const std::string& pattern) {
        const std::regex re(pattern);
        return static_cast<int>(
            std::distance(std::sregex_iterator(text.begin(), text.end(), re), {}));
    }

    TempDir dir;
};

TEST_F(BuilderScriptsApp, SeasideCircuitWithAHillACrossingATunnelAndAnUndoneTree) {
    const std::string dump = Play("SeasidePark", "builder_seaside.txt");
    EXPECT_NE(dump.find("\"builderState\":\"PlacingNature\""), std::string::npos) << dump;
    EXPECT_EQ(Count(dump, "\"nestedIn\":[0-9]"), 1) << dump;
    EXPECT_EQ(Count(dump, "\"kind\":\"Hill1m\""), 2) << dump;
    std::smatch history;
    ASSERT_TRUE(std::regex_search(dump, history, std::regex("\"history\":\\[[^\\]]*\\]")));
    EXPECT_TRUE(history.str().ends_with("\"AddTunnel\"]")) << history.str();
    EXPECT_EQ(Count(dump, "BuilderTree"), 0) << dump;
}

TEST_F(BuilderScriptsApp, PiratesDepotShowsItsCannon) {
    const std::string dump = Play("PiratesBay", "builder_pirates.txt");
    EXPECT_NE(dump.find("\"cannonShown\":true"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"builderState\":\"PlacingTrack\""), std::string::npos) << dump;
}

}  // namespace
