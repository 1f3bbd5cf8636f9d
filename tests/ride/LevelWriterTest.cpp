/*
 * Lays track and scenery in a session, has the level written out as source lines and compares the
 * whole text, so that a change of order, spacing or number format shows up. The output goes to a
 * folder inside the temporary directory, and only the creation time is cut out before comparing.
 * The expected text is HEAD for depot and station, a block for each further piece and scenery
 * object, then END. Other cases check number formatting, a write that fails and the buttons of the
 * debug panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/LevelSessionFixture.h"
#include "ride/DebugButtons.h"
#include "ride/LevelTester.h"
#include "ride/LevelWriter.h"

namespace loopvard {
namespace {

// SetUp places the depot and station that HEAD describes, so a test adds only what comes after
// them. The depot must lie half a unit below the station, because the written lines derive the
// first track's height from it: -0.2 + 0.5 = 0.3.
class LevelWriterTest : public test::LevelSessionTest {
protected:
    void SetUp() override {
        Open();
        engine.SetDataPath(dir.str() + "/app-data");
        session->PlaceDepot({0.0f, -0.2f, -4.0f}, 90.0f, true);
        station = Place(session->flatStraightTrack, {0, 0.3f, -4}, 90);
    }
    // The file without its second line, the time it was written.
    std::string Written() {
        const std::string path = engine::Application::dataPath() + "/LevelData.txt";
        // A missing file reads as empty text, in which no line break is found, so the comparison
        // fails with a readable message.
        std::string text = engine::Files::ReadAllText(path).value_or("");
        // Here second is the break that ends the first line, and third the one that ends the
        // second line.
        const auto second = text.find('\n');
        const auto third = text.find('\n', second + 1);
        if (second == std::string::npos || third == std::string::npos ||
            text.compare(second + 1, 9, "Created: ") != 0) {
            return "malformed: " + text;
        }
        // Erases from just after the first break up to and including the next: with breaks at 10
        // and 30, the twenty characters 11 to 30. The empty line that follows stays.
        return text.erase(second + 1, third - second);
    }
    void Write() {
        Run(1);
        LevelWriter::WriteLevelData(session->sceneTransform.get());
    }

    // The station appears with its yaw but without coordinates of its own, since its place follows
    // from the depot.
    static constexpr const char* HEAD =
        "Level Data\n"
        "\n"
        "//depot and first track\n"
        "gameLevelData.depotCoordinates = new Vector3(0.0f, -0.2f, -4.0f);\n"
        "gameLevelData.depotRotation = 90.0f;\n"
        "startTrackLocation = gameLevelData.depotCoordinates;\n"
        "startTrackLocation.y += 0.5f; //raised above ground of depot\n"
        "gameLevelData.trackType.Add(\"StraightFlat\");\n"
        "gameLevelData.trackCoordinates.Add(startTrackLocation);\n"
        "gameLevelData.trackRotations.Add(90.0f);\n"
        "//remaining track pieces\n";
    // The text ends without a line break, and the exact comparison would fail on one.
    static constexpr const char* END = "//return data\nreturn gameLevelData;";
};

TEST_F(LevelWriterTest, StationOnlyWritesHeaderDepotAndEnd) {
    // Its folder does not exist until the first write.
    ASSERT_FALSE(engine::Files::DirectoryExists(engine::Application::dataPath()));
    Write();
    EXPECT_EQ(Written(), std::string(HEAD) + END);
}

TEST_F(LevelWriterTest, CrossingLockAndUnknownNamesAreWrittenAsTheCatalogueReadsThem) {
    // A crossing: the lower straight hangs under the upper one.
    Place(session->flatStraightTrack, {-2, 1.3f, -2}, 0);
    // The lower straight is still written as a piece of its own, after the upper one and in world
    // coordinates.
    Place(session->flatStraightTrack, {-2, 0.3f, -2}, 90);
    engine::GameObject* locked = Place(session->flatTurnTrack, {2, 2.3f, -2}, 270, "TurnFlat");
    // The prefix must not reach the written type. It becomes a lockedTracks line directly after
    // the piece, because Count - 1 names the entry added last.
    locked->SetName("LOCK" + locked->name());
    engine::GameObject* odd = Place(session->hill1mTrack, {-0.04f, 0.25f, 2}, 180, "Hill1m");
    // An unknown name gives an empty type, yet the entry is kept, so the lists of types,
    // coordinates and rotations stay equally long. The position also tests rounding: -0.04 becomes
    // 0.0 and 0.25 becomes 0.3.
    odd->SetName("Mystery");
    engine::Transform* nature = FindChildNamed(session->sceneTransform.get(), "TrackNature");
    // Scenery is written with two decimals and its height as zero: y is 0.6 here and 0.00 in the
    // text.
    engine::Instantiate(session->tree02, {1.234f, 0.6f, -2.345f},
                        engine::Quaternion::Euler(0, 45.5f, 0), nature);
    engine::Instantiate(session->turnTunnel03, {-0.006f, 0.0f, 0.125f},
                        engine::Quaternion::Euler(0, 0, 0), nature);
    engine::GameObject::Create("Bush", nature);
    Write();
    EXPECT_EQ(Written(),
              std::string(HEAD) +
                  "//piece\n"
                  "gameLevelData.trackType.Add(\"StraightFlat\");\n"
                  "gameLevelData.trackCoordinates.Add(new Vector3(-2.0f, 1.3f, -2.0f));\n"
                  "gameLevelData.trackRotations.Add(0.0f);\n"
                  "//piece\n"
                  "gameLevelData.trackType.Add(\"StraightFlat\");\n"
                  "gameLevelData.trackCoordinates.Add(new Vector3(-2.0f, 0.3f, -2.0f));\n"
                  "gameLevelData.trackRotations.Add(90.0f);\n"
                  "//piece\n"
                  "gameLevelData.trackType.Add(\"TurnFlat\");\n"
                  "gameLevelData.trackCoordinates.Add(new Vector3(2.0f, 2.3f, -2.0f));\n"
                  "gameLevelData.trackRotations.Add(270.0f);\n"
                  "gameLevelData.lockedTracks.Add(gameLevelData.trackType.Count - 1);\n"
                  "//piece\n"
                  "gameLevelData.trackType.Add(\"\");\n"
                  "gameLevelData.trackCoordinates.Add(new Vector3(0.0f, 0.3f, 2.0f));\n"
                  "gameLevelData.trackRotations.Add(180.0f);\n"
                  "//nature\n"
                  "gameLevelData.natureType.Add(\"Tree02\");\n"
                  "gameLevelData.natureCoordinates.Add(new Vector3(1.23f, 0.00f, -2.35f));\n"
                  "gameLevelData.natureRotations.Add(45.50f);\n"
                  "//nature\n"
                  "gameLevelData.natureType.Add(\"TurnTunnel03\");\n"
                  "gameLevelData.natureCoordinates.Add(new Vector3(-0.01f, 0.00f, 0.13f));\n"
                  "gameLevelData.natureRotations.Add(0.00f);\n"
                  "//nature\n"
                  "gameLevelData.natureType.Add(\"\");\n"
                  "gameLevelData.natureCoordinates.Add(new Vector3(0.00f, 0.00f, 0.00f));\n"
                  "gameLevelData.natureRotations.Add(0.00f);\n" +
                  END);
}

TEST(LevelWriterNumbers, DotDecimalsHalvesAwayFromZeroAndUnsignedZero) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // 0.25 and 0.125 are exact in binary, so they are true halves and show the direction of
    // rounding. A value that rounds to zero loses its minus sign, and 359.99 becomes 360.0 without
    // wrapping to 0.
    for (const Case& c :
         {Case{0.25f, 1, "0.3"}, Case{-0.25f, 1, "-0.3"}, Case{-0.04f, 1, "0.0"},
          Case{-0.0f, 2, "0.00"}, Case{-0.004f, 2, "0.00"}, Case{-1234.5f, 1, "-1234.5"},
          Case{0.125f, 2, "0.13"}, Case{359.99f, 1, "360.0"}}) {
        EXPECT_EQ(LevelWriter::Number(c.value, c.decimals), c.text) << c.value;
    }
}

// A folder cannot be made where a file already has its name, so the write has nowhere to go, and
// that file must keep its content.
TEST_F(LevelWriterTest, FileErrorEndsTheWriteWithoutACrash) {
    // The data folder's place is taken by a file.
    ASSERT_TRUE(engine::Files::WriteAllText(engine::Application::dataPath(), "not a folder"));
    Write();
    EXPECT_EQ(engine::Files::ReadAllText(engine::Application::dataPath()).value_or(""),
              "not a folder");
}

TEST_F(LevelWriterTest, PanelButtonsTestToggleAndLayOutSolutions) {
    const auto button = [](const char* type) {
        return FindRootObject("Canvas")->transform()->Find(std::string("DebugMenu/") + type);
    };
    const auto press = [&button](const char* type) {
        // Calls the button's handler directly, so no pointer or click has to be simulated.
        button(type)->gameObject()->GetComponent<DebugButtons>()->DebugButtonPressed();
    };
    const auto label = [&button](const char* type) {
        // Passing true searches inactive children too, so a label is found even while it is
        // hidden.
        return button(type)->gameObject()->GetComponentInChildren<engine::Text>(true)->text;
    };
    auto* tester = FindInRoot<LevelTester>("RuntimeScripts");
    ASSERT_NE(tester, nullptr);
    press("ToggleHeight");
    EXPECT_TRUE(tester->testLevelWithHeight);
    EXPECT_EQ(label("ToggleHeight"), "Height:\nOn");
    press("ToggleHeight");
    EXPECT_FALSE(tester->testLevelWithHeight);
    EXPECT_EQ(label("ToggleHeight"), "Height:\nOff");

    // A ring: station, turns and a straight across the far side.
    Place(session->flatTurnTrack, {-2, 0.3f, -4}, 0, "TurnFlat");
    Place(session->flatTurnTrack, {-2, 0.3f, -2}, 180, "TurnFlat");
    Place(session->flatStraightTrack, {0, 0.3f, -2}, 90);
    Place(session->flatTurnTrack, {2, 0.3f, -2}, 270, "TurnFlat");
    engine::GameObject* last = Place(session->flatTurnTrack, {2, 0.3f, -4}, 0, "TurnFlat");
    Run(1);
    auto* next = button("NextSolution")->gameObject()->GetComponent<engine::Button>();
    press("TestLevel");
    EXPECT_EQ(label("SolutionsText"), "Solutions:\n1");
    EXPECT_TRUE(next->interactable);
    press("NextSolution");
    // Child 1 is the first turn laid, as the station is child 0. It was placed at yaw 0 and the
    // solution turns it to 90, while the last turn already lies right at 0.
    EXPECT_NEAR(Yaw(Track()->GetChild(1)->gameObject()), 90.0f, 1e-3f);
    EXPECT_NEAR(Yaw(last), 0.0f, 1e-3f);
    press("NextSolution");
    // After the only solution comes the recorded layout, so the second press puts the turn back.
    EXPECT_NEAR(Yaw(Track()->GetChild(1)->gameObject()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace loopvard
