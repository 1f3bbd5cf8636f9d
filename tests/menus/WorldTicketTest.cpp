/*
 * Checks how star totals turn into world tickets and into the line that tells the player about
 * them. The tests write star counts straight into the state StateTest provides, then call the
 * ticket functions on it. SetUp fixes the thresholds, and the number of tickets earned so far
 * picks the one that counts next.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "menus/WorldTicket.h"
#include "state/GameConstants.h"
#include "state/StateFixture.h"

namespace loopvard::test {
namespace {

class WorldTicketTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        GameConstants::starsToUnlockTickets = {75, 250, 800, 1600};
    }
};

TEST_F(WorldTicketTest, OneTicketPerGrantWhateverTheThresholdsPassed) {
    values->seaSideLevelStars = {{1, 1, 500}};
    values->piratesBayLevelStars = {{1, 1, 200}};
    values->creatorsPlaceTotalStars = 100;
    // 500 + 200 + 100 = 800 sits exactly on the third threshold, which already counts as reached.
    EXPECT_EQ(PlayerTotalStars(*values), 800);
    for (int earned = 1; earned <= 3; ++earned) {
        EXPECT_TRUE(GrantDueTicket(*values));
        EXPECT_EQ(values->totalTicketsEarned, earned);
        EXPECT_EQ(values->playerTickets, earned);
    }
    EXPECT_FALSE(GrantDueTicket(*values));
    values->creatorsPlaceTotalStars = 900;
    EXPECT_TRUE(GrantDueTicket(*values));
    // With four earned nothing is ever due again.
    values->creatorsPlaceTotalStars = std::numeric_limits<int>::max();
    EXPECT_FALSE(TicketDue(*values));
    EXPECT_FALSE(GrantDueTicket(*values));
    EXPECT_EQ(values->totalTicketsEarned, 4);
    // The sum stops at the largest int instead of overflowing, although 700 further stars are
    // added.
    EXPECT_EQ(PlayerTotalStars(*values), std::numeric_limits<int>::max());
}

TEST_F(WorldTicketTest, TheCountLineNamesTicketsAndTheStarsStillMissing) {
    const struct {
        int tickets;
        int earned;
        int stars;
        const char* line;
    } cases[] = {
        {0, 0, 0,
         "You have <color=#F47E1B>0 tickets</color>\nEarn <color=#F47E1B>75 more stars "
         "</color>for next ticket"},
        {1, 1, 100,
         "You have <color=#F47E1B>1 ticket</color>\nEarn <color=#F47E1B>150 more stars "
         "</color>for next ticket"},
        {2, 2, 900,
         "You have <color=#F47E1B>2 tickets</color>\nEarn <color=#F47E1B>-100 more stars "
         "</color>for next ticket"},
        {3, 4, 2000, "You have <color=#F47E1B>3 tickets</color>"},
    };
    // The missing stars are the threshold at index earned minus the total, with no floor at zero:
    // 250 - 100 = 150, 800 - 900 = -100. The figures need the two other star sources to be zero.
    for (const auto& c : cases) {
        values->playerTickets = c.tickets;
        values->totalTicketsEarned = c.earned;
        values->seaSideLevelStars = {{1, 1, c.stars}};
        EXPECT_EQ(TicketCountLine(*values), c.line);
    }
}

}  // namespace
}  // namespace loopvard::test
