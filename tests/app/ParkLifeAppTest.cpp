/*
 * Plays one script that solves a level and one that retries it, then looks for the same fields in
 * both dumps with different values. Play returns the dump and Count tells how often a piece of
 * text stands in it. The numbers are compared as text, so the checks also depend on how the dump
 * writes them: 3 and not 3.0.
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

// Pirates Cove's first level played headless by the committed scripts: the
// park's part of the state dump after a solve, and after a retry.
class ParkLifeApp : public ::testing::Test {
protected:
    std::string Play(const char* script) {
        const AppRun run =
            RunApp("--headless --scene PiratesBay --level 1 --data-dir '" + dir.str() +
                   "/data' --dump-state '" + dir.str() + "/s.json' --input '" +
                   (SourceDir() / "tests/app/scripts" / script).string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return engine::Files::ReadAllText(dir.str() + "/s.json").value_or("");
    }
    // Goes on after the end of each match, so matches do not overlap. The part must not be empty,
    // because the search would then stay in place and the loop would never end.
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + part.size())) {
            ++n;
        }
        return n;
    }

    TempDir dir;
};

TEST_F(ParkLifeApp, ASolvedPiratesLevelCelebrates) {
    const std::string dump = Play("pirates_easy1_solve.txt");
    // The comma ends the number, so 3.181 does not pass for 3.18.
    EXPECT_EQ(Count(dump, "\"cannonY\":3.18,"), 1) << dump;
    EXPECT_EQ(Count(dump, "\"rotateFireCannon\":true"), 1) << dump;
    EXPECT_EQ(Count(dump, "\"shipSpeeds\":[3,3,3]"), 1) << dump;
    // At least four entries have to name the coaster; one or two could be there by chance.
    EXPECT_GT(Count(dump, "\"lastAttractionVisited\":\"RollerCoaster\""), 3) << dump;
}

TEST_F(ParkLifeApp, ARetriedPiratesLevelPutsTheCelebrationBack) {
    const std::string dump = Play("pirates_easy1_retry.txt");
    EXPECT_EQ(Count(dump, "\"trackComplete\":0"), 1) << dump;
    EXPECT_EQ(Count(dump, "\"cannonY\":2.22,"), 1) << dump;
    EXPECT_EQ(Count(dump, "\"rotateFireCannon\":false"), 1) << dump;
    // Half the speed of the solved park, for all three ships.
    EXPECT_EQ(Count(dump, "\"shipSpeeds\":[1.5,1.5,1.5]"), 1) << dump;
}

}  // namespace
