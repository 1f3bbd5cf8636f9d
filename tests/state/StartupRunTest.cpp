// The `loopvard` program itself, run headless on a data folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "StateFixture.h"
#include "engine/core/Files.h"
#include "engine/serial/mono/MonoPeer.h"

namespace loopvard::test {
namespace {

std::string RunGame(const TempDir& data) {
    const auto exe = BinaryDir() / "app" / "loopvard";
    EXPECT_TRUE(std::filesystem::exists(exe)) << "build the loopvard target first";
    const std::string dump = (data.path() / "dump.json").string();
    const PeerRun run = RunCommand("'" + exe.string() + "' --headless --frames 60 --data-dir '" +
                                   data.str() + "' --dump-state '" + dump + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    return engine::Files::ReadAllText(dump).value_or("");
}

TEST(StartupRun, AnEmptyDataFolderGetsANewPlayerThatMonoReads) {
    TempDir data;
    const std::string dump = RunGame(data);
    const auto mono = MonoReadSave((data.path() / "Loopvard.save").string());
    EXPECT_EQ(mono.at("gameDataRevision"), "5");
    EXPECT_EQ(mono.at("hintsAvailable"), "10");
    EXPECT_EQ(mono.at("unlockedCoasterCars"), "StandardBlue");
    EXPECT_EQ(mono.at("lastTrackUsed"), "WhiteSleeperMetalSupports");
    EXPECT_NE(dump.find("\"hintsAvailable\":10"), std::string::npos) << dump;
}

TEST(StartupRun, AMonoRevisionTwoSaveIsMigratedAndShownInTheDump) {
    TempDir data;
    MonoWriteSave((data.path() / "Loopvard.save").string(),
                  {{"gameDataRevision", "2"},
                   {"playerCoins", "900"},
                   {"seaSideLevelStars", "1x3:1 5 3;1x3:2 1 2;1x3:3 2 1"},
                   {"unlockedCoasterCars", "StandardBlue"},
                   {"coasterCarCounts", "2"},
                   {"lastCarUsed", "StandardBlue"}});
    const std::string dump = RunGame(data);
    EXPECT_NE(dump.find("\"playerCoins\":133"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"gameDataRevision\":2"), std::string::npos) << "loading never saves";
    EXPECT_NE(dump.find("\"seaSideLevelStars\":[[1,5,3],[2,1,2],[3,2,1]]"), std::string::npos);
}

}  // namespace
}  // namespace loopvard::test
