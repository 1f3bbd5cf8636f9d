/*
 * Measures how the builder's achievements turn a coaster into progress, using a small hand-made
 * scene instead of a loaded world. The tests add named objects under Track and TrackNature, change
 * the values in GameValues or write slot files, then ask for an achievement by ID. Progress is the
 * measured amount divided by the goal, so 1 means complete. Object names and nesting are what gets
 * counted, so the pieces need no meshes or positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/BuilderAchievementProgress.h"
#include "builder/BuilderAchievements.h"
#include "builder/CoasterSaveData.h"
#include "builder/CoasterSlotFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "state/GameValues.h"
#include "support/TempDir.h"

namespace loopvard::test {
namespace {

using engine::GameObject;

// "Track" and "TrackNature" under "Scene", with the achievements on
// "RuntimeScripts" as the world scenes hold them.
class BuilderAchievementsTest : public ::testing::Test {
protected:
    BuilderAchievementsTest()
        : engine(engine::EngineOptions{
              .seed = 1, .persistentDataPath = dir.str(), .dataPath = dir.str()}) {
        values = GameObject::Create("GameValues")->AddComponent<GameValues>();
        // This car and track are the plain ones: with them the custom car and track achievement
        // starts at 0.
        values->lastCarUsed = "StandardBlue";
        values->lastTrackUsed = "WhiteSleeperMetalSupports";
        GameObject* scene = GameObject::Create("Scene");
        track = GameObject::Create("Track");
        track->transform()->SetParent(scene->transform());
        nature = GameObject::Create("TrackNature");
        nature->transform()->SetParent(scene->transform());
        GameObject* scripts = GameObject::Create("RuntimeScripts");
        achievements = scripts->AddComponent<BuilderAchievements>();
        scripts->AddComponent<BuilderAchievementProgress>();
        engine.RunFrame(1.0f / 60.0f);
    }

    // Without a parent the piece goes directly under Track. The returned object can serve as the
    // parent of another piece, which is how a crossing is built.
    GameObject* Piece(const std::string& name, GameObject* parent = nullptr) {
        GameObject* piece = GameObject::Create(name);
        piece->transform()->SetParent((parent != nullptr ? parent : track)->transform());
        return piece;
    }
    void Pieces(const std::string& name, int n) {
        for (int i = 0; i < n; ++i) {
            Piece(name);
        }
    }
    void Nature(const std::string& name, int n = 1) {
        for (int i = 0; i < n; ++i) {
            Piece(name, nature);
        }
    }
    static void Clear(GameObject* parent) {
        // The list is copied because detaching a child changes the parent's own list. No frame
        // runs between clearing and the next measurement, so the children are detached here
        // instead of relying on when Destroy takes effect.
        const std::vector<engine::Transform*> children = parent->transform()->children();
        for (engine::Transform* child : children) {
            child->SetParent(nullptr);
            engine::Destroy(child->gameObject());
        }
    }
    float Progress(int id) const { return achievements->GetAchievementProgress(id); }

    // The order matters: members are built in the order declared, and the engine's options read
    // the folder's path. It also means the engine is destroyed before the folder.
    TempDir dir;
    engine::Engine engine;
    GameValues* values = nullptr;
    GameObject* track = nullptr;
    GameObject* nature = nullptr;
    BuilderAchievements* achievements = nullptr;
};

TEST_F(BuilderAchievementsTest, TheEighteenComeInTableOrderWorth114Stars) {
    const auto& list = achievements->availableBuilderAchievements;
    ASSERT_EQ(list.size(), 18u);
    const std::vector<int> ids = {0,  5,  10,  20,  30,  40,  50,  60,  70,
                                  80, 90, 100, 110, 120, 130, 140, 150, 160};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].achievementUniqueID, ids[i]);
        EXPECT_EQ(list[i].rewardType, "Stars");
        EXPECT_EQ(list[i].achievementType, "Builder");
    }
    EXPECT_EQ(list[6].description, "Build coaster with custom track & custom car");
    EXPECT_EQ(list[17].description, "Build coaster at least 5 tunnels & 8 hills");
    EXPECT_EQ(list[16].rewardAmount, 12);
    EXPECT_EQ(achievements->GetTotalStarsAvailable(), 114);
    EXPECT_TRUE(achievements->NoDuplicateAchievements());
    // The list refers to this same vector, so the copy of entry 3 gives ID 20 a second owner and
    // the duplicate check must turn false.
    achievements->availableBuilderAchievements.push_back(list[3]);
    EXPECT_FALSE(achievements->NoDuplicateAchievements());
}

TEST_F(BuilderAchievementsTest, LookupsByIdentifier) {
    ASSERT_NE(achievements->GetAchievementDataByID(90), nullptr);
    EXPECT_EQ(achievements->GetAchievementDataByID(90)->description,
              "Save in 3 different save slots");
    // An ID between two existing ones finds nothing: the lookup gives null and the progress is 0,
    // with no rounding to a neighbour.
    EXPECT_EQ(achievements->GetAchievementDataByID(15), nullptr);
    EXPECT_EQ(Progress(15), 0.0f);
    EXPECT_EQ(Progress(5), 1.0f) << "always complete, even with nothing built";
}

// Four straights, three turns and a hill are 8 pieces. The crossing adds its upper hill and the
// piece nested under it, which makes 10. That is 10 of 10 for ID 10 and 10 of 15 for ID 60, while
// the single crossing is 1 of 2 for ID 130.
TEST_F(BuilderAchievementsTest, ACrossingCountsTwoPiecesAndOneCrossing) {
    Pieces("TrackStraightFlat", 4);
    Pieces("TrackTurnFlat", 3);
    Piece("TrackHill1m");
    Piece("TrackStraightFlat(lower)", Piece("TrackHill1m"));
    EXPECT_FLOAT_EQ(Progress(10), 1.0f);
    EXPECT_FLOAT_EQ(Progress(40), 1.0f);
    EXPECT_FLOAT_EQ(Progress(130), 0.5f);
    EXPECT_FLOAT_EQ(Progress(60), 10.0f / 15.0f);
    EXPECT_FLOAT_EQ(Progress(120), 0.2f);
    EXPECT_FLOAT_EQ(Progress(100), 0.3f);
}

TEST_F(BuilderAchievementsTest, ProgressGrowsPastOneBeyondTheGoal) {
    Pieces("TrackStraightFlat", 25);
    EXPECT_FLOAT_EQ(Progress(10), 2.5f);
    // Nesting alone makes a crossing: neither the upper piece's type nor a "(lower)" in the name
    // is needed. Two of them reach the goal of 2.
    Piece("TrackStraightFlat", Piece("TrackTurnFlat"));
    Piece("TrackStraightFlat", Piece("TrackStraightFlat"));
    EXPECT_FLOAT_EQ(Progress(130), 1.0f);
}

TEST_F(BuilderAchievementsTest, SceneryMeasures) {
    struct Case {
        std::vector<std::string> items;
        int hills;
        int id;
        float progress;
    };
    // ID 80 counts different trees, so Tree1 twice, Tree2 and Tree4 are 3 of 4, and a bare "Tree"
    // is none. ID 160 averages two parts, each capped at 1: 5 of 5 tunnels with 4 of 8 hills gives
    // (1 + 0.5) / 2 = 0.75, and 10 tunnels with 8 hills stays at 1 instead of 1.5. ID 140 has no
    // cap, so 12 tunnels reach 2.
    const Case cases[] = {
        {{"Tree1", "Tree1", "Tree2", "Tree4"}, 0, 80, 0.75f},
        {{"Tree", "Rock1"}, 0, 80, 0.0f},
        {{"Tree3"}, 0, 30, 1.0f},
        {{"TurnTunnel2", "StraightTunnelVertical"}, 0, 70, 0.5f},
        {{"T1", "Rock2"}, 0, 20, 0.0f},
        {std::vector<std::string>(5, "TurnTunnel1"), 4, 160, 0.75f},
        {std::vector<std::string>(10, "TurnTunnel1"), 8, 160, 1.0f},
        {std::vector<std::string>(12, "TurnTunnel1"), 0, 140, 2.0f},
    };
    for (const Case& c : cases) {
        // Both parents are emptied before each row, so a row's counts never include pieces from
        // the row before.
        Clear(nature);
        Clear(track);
        for (const std::string& item : c.items) {
            Nature(item);
        }
        Pieces("TrackHill2m", c.hills);
        EXPECT_FLOAT_EQ(Progress(c.id), c.progress) << "ID " << c.id << ", " << c.items.size();
    }
}

TEST_F(BuilderAchievementsTest, CustomCarAndTrackCountHalfEach) {
    EXPECT_EQ(Progress(50), 0.0f);
    values->lastCarUsed = "SportsCarFlames";
    EXPECT_EQ(Progress(50), 0.5f);
    values->lastTrackUsed = "Joker";
    EXPECT_EQ(Progress(50), 1.0f);
}

TEST_F(BuilderAchievementsTest, SavedSlotsCountAmongTheOpenSlots) {
    values->builderSaveSlotsAvailable = 20;
    EXPECT_EQ(Progress(0), 0.0f);
    EXPECT_EQ(Progress(90), 0.0f);
    PlayerCoasterData coaster;
    coaster.worldNumber = 1;
    coaster.builderState = "PlacingTrack";
    // Slot 20 still counts with 20 slots open, so the upper end is inclusive. Three saves give 3
    // of 1 for ID 0, 3 of 3 for ID 90 and 3 of 5 for ID 150.
    for (int slot : {2, 9, 20}) {
        ASSERT_TRUE(CoasterSlotFile::Write(slot, CoasterSaveData(coaster)));
    }
    EXPECT_FLOAT_EQ(Progress(0), 3.0f);
    EXPECT_FLOAT_EQ(Progress(90), 1.0f);
    EXPECT_FLOAT_EQ(Progress(150), 0.6f);
    // The three files stay on disk; only the number of open slots drops, and that alone brings the
    // count to 0.
    values->builderSaveSlotsAvailable = 0;
    EXPECT_EQ(Progress(150), 0.0f) << "slots not yet open are not counted";
}

}  // namespace
}  // namespace loopvard::test
