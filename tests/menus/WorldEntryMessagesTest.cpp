/*
 * Checks which message, if any, appears half a second after a level is entered, and when it counts
 * as seen. CheckWorldMessages looks at the difficulty, the level, the beaten levels and the pairs
 * already shown. A difficulty message puts its world and difficulty into difficultyMessageAck, and
 * a later acknowledging button moves that pair to difficultyUnlockMessageShown. If a level of the
 * new difficulty is already beaten, the pair is recorded without a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuFixture.h"

namespace loopvard {
namespace {

using Pairs = std::vector<WorldDifficultyPair>;

class WorldEntryMessages : public test::MenuTest {
protected:
    // The world-entry check as the loading screen makes it, then half a second.
    void Check(int difficulty, int level) {
        session->currentDifficultyLevel = difficulty;
        session->currentLevelNumber = level;
        // Emptied so that a message from an earlier check cannot pass for a new one.
        box->messageType.clear();
        box->CheckWorldMessages();
        // Half a second is 30 frames: nothing may show after 29, and the message must be there
        // after 31.
        Run(29);
        EXPECT_EQ(box->messageType, "") << "shown before half a second";
        Run(2);
    }
};

TEST_F(WorldEntryMessages, TheMediumMessageComesAtEasyNineUnlessAMediumLevelIsBeaten) {
    OpenMenus();
    values->seaSideLevelStars = {{1, 3, 2}};
    Check(1, 9);
    EXPECT_EQ(box->messageType, "MedLevelsAvailable");
    // The pair is only pending while the message is on screen, so the shown list is still empty.
    EXPECT_EQ(box->difficultyMessageAck, (WorldDifficultyPair{1, 2}));
    EXPECT_TRUE(values->difficultyUnlockMessageShown.empty());

    box->difficultyMessageAck = {0, 0};
    // The added entry is a beaten level of difficulty 2, which makes the message pointless.
    values->seaSideLevelStars = {{1, 3, 2}, {2, 1, 3}};
    Check(1, 9);
    EXPECT_EQ(box->messageType, "");
    EXPECT_EQ(values->difficultyUnlockMessageShown, (Pairs{{1, 2}}));
}

TEST_F(WorldEntryMessages, TheHardMessageComesAtEveryLoadUntilAcknowledged) {
    OpenMenus();
    values->seaSideLevelStars = {{2, 6, 1}};
    values->difficultyUnlockMessageShown = {{1, 2}};
    // Two different levels show that the hard message is not tied to one level, unlike the medium
    // one tested at level 9.
    for (int level : {3, 17}) {
        Check(2, level);
        EXPECT_EQ(box->messageType, "HardLevelsAvailable");
    }
    // Continue moves the pending pair to the shown list, and that entry stops the message at the
    // next check.
    PressInBox("Buttons/MainMenuChoiceButtons/Continue");
    EXPECT_EQ(values->difficultyUnlockMessageShown, (Pairs{{1, 2}, {1, 3}}));
    Check(2, 3);
    EXPECT_EQ(box->messageType, "");
    // A hard level already beaten records the message silently.
    values->difficultyUnlockMessageShown = {{1, 2}};
    values->seaSideLevelStars = {{2, 6, 1}, {3, 2, 1}};
    Check(2, 3);
    EXPECT_EQ(box->messageType, "");
    EXPECT_EQ(values->difficultyUnlockMessageShown, (Pairs{{1, 2}, {1, 3}}));
}

TEST_F(WorldEntryMessages, CloseNeverAcknowledges) {
    OpenMenus();
    values->seaSideLevelStars = {{2, 6, 1}};
    values->difficultyUnlockMessageShown = {{1, 2}};
    Check(2, 3);
    // Another message replaces the hard one, yet the pending pair stays in place. Closing must
    // neither record nor clear it.
    box->ShowMessage("CreatorsPlaceOpen");
    PressInBox("CloseMenuButton");
    EXPECT_EQ(values->difficultyUnlockMessageShown, (Pairs{{1, 2}}));
    EXPECT_EQ(box->difficultyMessageAck, (WorldDifficultyPair{1, 3}));
}

TEST_F(WorldEntryMessages, ALevelMessageThatReplacesTheHardOneStillAcknowledgesIt) {
    OpenMenus();
    values->seaSideLevelStars = {{2, 6, 1}};
    values->difficultyUnlockMessageShown = {{1, 2}};
    // Level 1 of difficulty 2 calls for both the hard message and its own. The level message is
    // the one displayed, and its OK button records the pending hard pair.
    Check(2, 1);
    EXPECT_EQ(box->messageType, "FirstMedLevel");
    PressInBox("Buttons/OKButton/OK");
    EXPECT_EQ(values->difficultyUnlockMessageShown, (Pairs{{1, 2}, {1, 3}}));
}

TEST_F(WorldEntryMessages, LevelMessagesComeOnEveryVisitOfTheirLevel) {
    OpenMenus();
    const struct {
        int difficulty;
        int level;
        const char* message;
    } cases[] = {
        {1, 8, "ExtraPieces"},
        {1, 4, "LooseCoaster"},
        {2, 1, "FirstMedLevel"},
        {1, 5, ""},
        {2, 8, ""},
        {3, 1, ""},
    };
    // Both difficulty messages are marked as shown beforehand, so only level messages can appear.
    // The empty rows reuse levels 8 and 1 at other difficulties to show that both numbers must
    // match.
    values->difficultyUnlockMessageShown = {{1, 2}, {1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + "/" + std::to_string(c.level));
        // The second visit proves that level messages, unlike difficulty messages, are not
        // remembered as shown.
        for (int visit = 0; visit < 2; ++visit) {
            Check(c.difficulty, c.level);
            EXPECT_EQ(box->messageType, c.message);
        }
    }
}

}  // namespace
}  // namespace loopvard
