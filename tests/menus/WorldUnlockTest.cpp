/*
 * Plays through unlocking the second world from the main menu: a save is prepared, the locked
 * world is tapped, and the box that opens is told to spend a ticket. Opening the box also grants a
 * ticket that is due, so the counts change twice. The values in memory are checked first, then the
 * save read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/MainMenuFixture.h"
#include "menus/MessageMenuManager.h"
#include "state/GameConstants.h"

namespace loopvard {
namespace {

using test::MainMenuTest;

const std::string kPirates =
    "Canvas/MainMenuContainer/LogoAndWorldContainer/WorldScrollView/Content/1";
const std::string kUnlock =
    "MessageMenuCanvas/MessageMenu/Panel/MessageContainer/Buttons/UnlockWorldButtons/"
    "UnlockWithTicket";

TEST_F(MainMenuTest, ATicketOpensTheLockedWorldOnceHoweverOftenItIsPressed) {
    GameConstants::starsToUnlockTickets = {75, 250, 800, 1600};
    SavePlayer([](GameValues& g) {
        for (int level = 1; level <= 72; ++level) {
            g.seaSideLevelStars.push_back({1, level, 3});
        }
        // With the 72 levels above, 100 levels at 3 stars give 300, past 75 and 250 but short of
        // 800. One ticket is already earned, so exactly one is due.
        for (int level = 1; level <= 28; ++level) {
            g.seaSideLevelStars.push_back({2, level, 3});
        }
        g.playerTickets = 1;
        g.totalTicketsEarned = 1;
        g.worldUnlockMessageShown = {1};
    });
    VolatileGameValues::firstload = false;
    OpenMenu(10);
    auto* box = FindInRoot<MessageMenuManager>("MessageMenuCanvas");
    ASSERT_NE(box, nullptr);
    Tap(kPirates);
    EXPECT_EQ(box->messageType, "UnlockWorld2");
    // 300 stars passed the second threshold: the box granted that ticket first.
    const GameValues* values = GameValues::instance;
    EXPECT_EQ(values->playerTickets, 2);
    EXPECT_EQ(values->totalTicketsEarned, 2);
    Run(20);
    Tap(kUnlock);
    Run(4);
    // A second press four frames later must not spend the remaining ticket: the count goes from 2
    // to 1, not to 0.
    Tap(kUnlock);
    EXPECT_EQ(values->playerTickets, 1);
    EXPECT_EQ(values->ticketsUsed, 1);
    EXPECT_EQ(values->worldUnlockMessageShown, (std::vector<int>{1, 2}));
    Run(70);
    EXPECT_FALSE(box->animateMenu);
    const auto saved = SaveSystem::LoadGameData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ticketsUsed, 1);
    EXPECT_EQ(saved->playerTickets, 1);
}

}  // namespace
}  // namespace loopvard
