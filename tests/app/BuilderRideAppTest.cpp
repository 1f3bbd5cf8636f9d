/*
 * Plays builder scripts on level 10000 of Seaside Park and checks the state dump each run leaves.
 * Play runs the app and returns the dump's text, and Find cuts one field out of it. The save test
 * also hands the written save file to the .NET peer and checks the fields the peer prints, so the
 * file is judged by a second reader.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/Files.h"
#include "engine/serial/mono/MonoPeer.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::SourceDir;
using loopvard::test::TempDir;

// The builder's ride and save scripts played headless, one data folder for
// the whole sequence, as a player would.
class BuilderRideApp : public ::testing::Test {
protected:
    // Being a function that returns a value, this cannot use ASSERT, so a failed run is recorded
    // and the test goes on with whatever dump there is, or with an empty string.
    std::string Play(const char* script, const char* dump) {
        const AppRun run =
            RunApp("--headless --scene SeasidePark --level 10000 --data-dir '" + Data() +
                   "' --dump-state '" + dir.str() + "/" + dump + "' --input '" +
                   (SourceDir() / "tests/app/scripts" / script).string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return engine::Files::ReadAllText(dir.str() + "/" + dump).value_or("");
    }
    std::string Data() const { return dir.str() + "/data"; }
    // Returns the whole match with its key, or an empty string. The patterns passed in are looser
    // than the wanted value, so a failure shows what the dump held, such as "activeSlot":2 where 3
    // was expected.
    static std::string Find(const std::string& text, const std::string& pattern) {
        std::smatch m;
        return std::regex_search(text, m, std::regex(pattern)) ? m.str() : "";
    }

    TempDir dir;
};

TEST_F(BuilderRideApp, TheClosedCircuitRidesWithTrains) {
    const std::string dump = Play("builder_ride.txt", "r.json");
    EXPECT_EQ(Find(dump, "\"trackComplete\":[0-9]"), "\"trackComplete\":1") << dump;
    // One or two trains will do. The comma or brace after the digit keeps 12 from passing as 1.
    EXPECT_TRUE(std::regex_search(dump, std::regex("\"trainsOnTrack\":[12][,}]"))) << dump;
    EXPECT_EQ(Find(dump, "\"builderState\":\"[A-Za-z]*\""), "\"builderState\":\"RidingCoaster\"");
}

TEST_F(BuilderRideApp, SavingIntoTheThirdRowWritesSlotThreeThatDotNetReads) {
    const std::string dump = Play("builder_save.txt", "s.json");
    EXPECT_EQ(Find(dump, "\"activeSlot\":[0-9]*"), "\"activeSlot\":3") << dump;
    EXPECT_EQ(Find(dump, "\"saved\":[a-z]*"), "\"saved\":true") << dump;
    const loopvard::test::PeerRun peer =
        loopvard::test::RunPeer("read-coaster '" + Data() + "/CoasterSave3.save'");
    ASSERT_EQ(peer.status, 0) << peer.output;
    EXPECT_EQ(std::count(peer.output.begin(), peer.output.end(), '\n'), 16) << peer.output;
    const auto fields = loopvard::test::PeerFields(peer.output);
    EXPECT_EQ(fields.at("worldNumber"), "1");
    EXPECT_EQ(fields.at("builderState"), "PlacingNature");
    // regex_match has to cover the whole field, so 5:2 passes and 5:21 does not.
    EXPECT_TRUE(std::regex_match(fields.at("saveTime"), std::regex("[0-9]+:2")))
        << fields.at("saveTime");
}

}  // namespace
