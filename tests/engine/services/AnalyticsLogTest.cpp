/*
 * Checks the analytics services that log to a file and the timing of their dependency check.
 * Several services share one AnalyticsLog, and each call adds a JSON line to the same file, which
 * Lines reads back for comparison. The dependency check is asynchronous: its callback is queued
 * and runs in a later DeliverCompletions call, which FramesUntil makes once per simulated frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/AnalyticsLog.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Attribution.h"
#include "engine/services/EngineAnalytics.h"
#include "engine/services/LoggedAnalyticsService.h"
#include "engine/services/SecondaryAnalytics.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// The line breaks are stripped, and the one that ends the file adds no empty entry. A file that
// cannot be opened gives an empty vector.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The services write in turn to one log, so the order of the lines has to follow the order of the
// calls across all of them.
TEST(AnalyticsLogTest, EveryServiceAppendsOneLineInOrder) {
    loopvard::test::TempDir dir;
    AnalyticsLog log(dir.path());
    LoggedAnalyticsService analytics(log);
    LoggedEngineAnalytics engineAnalytics(log);
    LoggedAttribution attribution(log);
    LoggedSecondaryAnalytics secondary(log);

    // The explicit types choose how a value is written: the string is quoted, the 64-bit integer
    // has no decimal point and the double keeps its fraction.
    analytics.LogEvent("puzzle_end", {{"levelNumberString", std::string("001_Seaside_D1_L001")},
                                      {"starsEarned", std::int64_t{3}},
                                      {"timeToBeat", 12.5}});
    // No parameters still gives an empty "parameters" object, unlike the engine event below, which
    // leaves out "data" altogether.
    analytics.LogEvent("empty", {});
    engineAnalytics.CustomEvent("tutorialPassed");
    engineAnalytics.CustomEvent("endLevel", {{"starsEarned", std::int64_t{2}}});
    // Attribution values are strings, so the score "2" stays quoted in the line.
    attribution.TrackEvent("af_level_achieved", {{"af_level", "x"}, {"af_score", "2"}});
    secondary.Initialize();

    EXPECT_EQ(log.path(), dir.path() / "analytics.log");
    const std::vector<std::string> expected = {
        R"({"service":"analytics","event":"puzzle_end","parameters":{"levelNumberString":"001_Seaside_D1_L001","starsEarned":3,"timeToBeat":12.5}})",
        R"({"service":"analytics","event":"empty","parameters":{}})",
        R"({"service":"engine","event":"tutorialPassed"})",
        R"({"service":"engine","event":"endLevel","data":{"starsEarned":2}})",
        R"({"service":"attribution","event":"af_level_achieved","values":{"af_level":"x","af_score":"2"}})",
        R"({"service":"secondary_analytics","event":"initialize"})",
    };
    EXPECT_EQ(Lines(log.path()), expected);
    EXPECT_EQ(attribution.MediaSource(), "organic");
}

// The inner block destroys the first log before the second opens the same folder. Two lines at the
// end show that opening appends and does not truncate.
TEST(AnalyticsLogTest, AppendsToWhatAnEarlierRunWrote) {
    loopvard::test::TempDir dir;
    {
        AnalyticsLog log(dir.path());
        LoggedEngineAnalytics(log).CustomEvent("first");
    }
    AnalyticsLog log(dir.path());
    LoggedEngineAnalytics(log).CustomEvent("second");
    EXPECT_EQ(Lines(log.path()).size(), 2u);
}

// Polls like the game loop does, once a "frame"; the frame of the answer.
int FramesUntil(AnalyticsService& analytics, const int& calls) {
    // Frames count from 1 and the loop gives up after 99, so -1 cannot be mistaken for a frame.
    // The counter is a reference, which lets the loop see the callback's increment.
    for (int frame = 1; frame < 100; ++frame) {
        analytics.DeliverCompletions();
        if (calls > 0) {
            return frame;
        }
    }
    return -1;
}

// The answer has to be the status given to the constructor, arrive with the first delivery and not
// be repeated by the next.
TEST(AnalyticsServiceTest, DependencyCheckAnswersOnceInTheNextFrame) {
    loopvard::test::TempDir dir;
    AnalyticsLog log(dir.path());
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        LoggedAnalyticsService analytics(log, status);
        int calls = 0;
        // Starts as a status that neither pass of the loop expects, so a callback that did not set
        // it would be noticed.
        DependencyStatus reported = DependencyStatus::UnavailableOther;
        analytics.CheckAndFixDependenciesAsync([&](DependencyStatus answer) {
            reported = answer;
            ++calls;
        });
        EXPECT_EQ(calls, 0);  // never inside the call
        EXPECT_EQ(FramesUntil(analytics, calls), 1);
        analytics.DeliverCompletions();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(reported, status);
    }
}

// Even without a real service the callback waits for a delivery, so callers can rely on the same
// timing in both forms.
TEST(AnalyticsServiceTest, NullServiceReportsItselfMissingNextFrame) {
    NullAnalyticsService analytics;
    int calls = 0;
    // Starts as the opposite of the expected answer, so the final check cannot pass by default.
    DependencyStatus reported = DependencyStatus::Available;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus answer) {
        reported = answer;
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FramesUntil(analytics, calls), 1);
    EXPECT_EQ(reported, DependencyStatus::UnavailableMissing);
    EXPECT_STREQ(DependencyStatusName(reported), "UnavailableMissing");
}

}  // namespace
}  // namespace engine
