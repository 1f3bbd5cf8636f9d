/*
 * Checks the play time bookkeeping of the shared game values and the rule that only the first
 * instance survives. The fixture supplies that instance and a starting time, kNow. The tests
 * either call UpdatePlayTimes directly or run frames and let the regular update do the work.
 */
#include "StateFixture.h"

namespace loopvard::test {
namespace {

using engine::DateTime;
using engine::TimeSpan;

class GameValuesTest : public StateTest {};

TEST_F(GameValuesTest, UpdatePlayTimesShiftsOnlyAfterMoreThanSevenMinutes) {
    const DateTime earlier = kNow.AddHours(-30);
    struct Case {
        const char* what;
        // Time between the last stamp and now. A negative gap puts the stamp in the future, as
        // when the clock was set back.
        TimeSpan gap;
        int countdown;
        std::array<DateTime, 3> expected;
    };
    // The newest time comes first, and a gap of more than seven minutes pushes the older ones
    // along. Exactly seven minutes changes nothing. While the countdown is above zero the earlier
    // entry is dropped, even after a gap of one minute, and now is entered only if the gap was
    // long enough.
    const Case cases[] = {
        {"exactly 7 minutes", TimeSpan(0, 7, 0), 0, {earlier, DateTime(), DateTime()}},
        {"7 minutes 1 second", TimeSpan(0, 7, 1), 0, {kNow, earlier, DateTime()}},
        {"clock set back", TimeSpan(-1, 0, 0), 0, {earlier, DateTime(), DateTime()}},
        {"countdown, an hour away", TimeSpan(1, 0, 0), 2, {kNow, DateTime(), DateTime()}},
        {"countdown, a minute away", TimeSpan(0, 1, 0), 2, {DateTime(), DateTime(), DateTime()}},
    };
    for (const Case& c : cases) {
        values->last3PlayTimes = {earlier, DateTime(), DateTime()};
        values->countdownTolast3PlayTimes = c.countdown;
        values->lastTimePlayed = kNow - c.gap;
        const DateTime stamp = values->lastTimePlayed;
        values->UpdatePlayTimes();
        EXPECT_EQ(values->last3PlayTimes, c.expected) << c.what;
        EXPECT_EQ(values->lastTimePlayed, stamp) << c.what << ": the stamp is not touched";
    }
}

TEST_F(GameValuesTest, ACopyFromALaterSceneRemovesItselfAndTheFirstKeepsItsValues) {
    values->playerCoins = 321;
    // A handle turns false once its object is destroyed, so it can still be tested after the
    // frame.
    engine::Handle<engine::GameObject> copy = engine::GameObject::Create("GameValues");
    copy->AddComponent<GameValues>()->playerCoins = 5;
    Frames(1);
    EXPECT_FALSE(copy) << "the copy is gone";
    EXPECT_EQ(GameValues::instance.get(), values);
    EXPECT_EQ(GameValues::instance->playerCoins, 321);
}

TEST_F(GameValuesTest, LastTimePlayedIsStampedEveryFifteenSeconds) {
    values->lastTimePlayed = DateTime();
    // At 60 frames a second this is 14 seconds, one short of the stamp. The 62 frames below bring
    // the total to just over 15.
    Frames(60 * 14);
    EXPECT_EQ(values->lastTimePlayed, DateTime()) << "not before 15 s";
    Frames(60 + 2);
    EXPECT_GT(values->lastTimePlayed, kNow.AddSeconds(14));
    EXPECT_LT(values->lastTimePlayed, kNow.AddSeconds(16));
}

}  // namespace
}  // namespace loopvard::test
