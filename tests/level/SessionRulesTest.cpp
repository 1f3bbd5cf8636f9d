/*
 * Checks the session's rules that need no scene: which car is used, how many cars a train has,
 * which star results are kept and how far the next ticket is. They work on plain lists and tables
 * passed in by the caller, and the cases concentrate on missing, short or unknown entries.
 */
#include <gtest/gtest.h>

#include <array>

#include "level/SessionRules.h"

namespace loopvard {
namespace {

// An empty or unknown car name gives the full StandardBlue choice, identifier included, so the
// three results still belong together.
TEST(SessionRules, ChosenCarPicksTemplateSkinAndIdentifier) {
    struct Case {
        const char* lastCarUsed;
        int templateNumber;
        int skin;
        const char* identifier;
    };
    const Case cases[] = {
        {"StandardRed", 1, 1, "StandardRed"},
        {"StandardBlue", 1, 0, "StandardBlue"},
        {"SportsCarFlames", 2, 1, "SportsCarFlames"},
        {"SportsCarGreen", 2, 0, "SportsCarGreen"},
        {"TrainDedizIr", 3, 1, "TrainDedizIr"},
        {"TrainVizAduvavi", 3, 0, "TrainVizAduvavi"},
        {"PanShipSkullCrossbones", 4, 1, "PanShipSkullCrossbones"},
        {"PanShipRedWhite", 4, 0, "PanShipRedWhite"},
        {"", 1, 0, "StandardBlue"},
        {"Rocket", 1, 0, "StandardBlue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastCarUsed);
        const CarChoice car = ChooseCar(c.lastCarUsed);
        EXPECT_EQ(car.templateNumber, c.templateNumber);
        EXPECT_EQ(car.carSkin, c.skin);
        EXPECT_EQ(car.carIdentifier, c.identifier);
    }
}

// Names and counts are paired by index: TrainDedizIr is second, so it gets 5. A car that is not
// unlocked gets 2, and CrashCourse runs a single car whatever the list says.
TEST(SessionRules, TrainCarCountFallsBackToTwo) {
    const std::vector<std::string> unlocked = {"StandardBlue", "TrainDedizIr", "PanShipRedWhite"};
    const std::vector<int> counts = {3, 5};
    EXPECT_EQ(TrainCarCount("TrainDedizIr", unlocked, counts, "Standard"), 5);
    EXPECT_EQ(TrainCarCount("StandardBlue", unlocked, counts, "LooseCoaster"), 3);
    EXPECT_EQ(TrainCarCount("SportsCarGreen", unlocked, counts, "Standard"), 2);
    // A count list shorter than the car list (an old or damaged save).
    EXPECT_EQ(TrainCarCount("PanShipRedWhite", unlocked, counts, "Standard"), 2);
    EXPECT_EQ(TrainCarCount("TrainDedizIr", unlocked, counts, "CrashCourse"), 1);
}

// The result tells whether the level already had an entry, not whether the stars improved: a worse
// score of 1 still returns true and leaves the 3 in place. Level 5 under a different first number
// is a separate entry, which makes three.
TEST(SessionRules, StarListKeepsTheBestOfEachLevel) {
    std::vector<StarEntry> stars = {{1, 1, 3}};
    EXPECT_FALSE(KeepBestStars(stars, 1, 5, 2));
    EXPECT_EQ(stars.back(), (StarEntry{1, 5, 2}));
    EXPECT_TRUE(KeepBestStars(stars, 1, 5, 3));
    EXPECT_EQ(stars.back(), (StarEntry{1, 5, 3}));
    EXPECT_TRUE(KeepBestStars(stars, 1, 5, 1));
    EXPECT_EQ(stars.back(), (StarEntry{1, 5, 3}));
    EXPECT_FALSE(KeepBestStars(stars, 2, 5, 1));
    EXPECT_EQ(stars.size(), 3u);
}

TEST(SessionRules, TicketProgressRunsBetweenThresholds) {
    std::array<int, 4> table = {75, 250, 800, 1600};
    EXPECT_FLOAT_EQ(ProgressToNextTicket(50, 0, table), 50.0f / 75.0f);
    EXPECT_FLOAT_EQ(ProgressToNextTicket(250, 1, table), 1.0f);
    // Progress counts from the last threshold passed: (100 - 75) / (250 - 75) = 25/175. With no
    // ticket earned it counts from zero.
    EXPECT_FLOAT_EQ(ProgressToNextTicket(100, 1, table), 25.0f / 175.0f);
    // All four tickets earned: there is no further threshold to read.
    EXPECT_FLOAT_EQ(ProgressToNextTicket(2000, 4, table), 1.0f);
    table[0] = 60;  // lowered at a scene start
    // A lowered threshold also moves the start of the next stretch: (70 - 60) / (250 - 60) =
    // 10/190.
    EXPECT_FLOAT_EQ(ProgressToNextTicket(70, 1, table), 10.0f / 190.0f);
}

}  // namespace
}  // namespace loopvard
