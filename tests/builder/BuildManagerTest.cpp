/*
 * Checks the free builder from its fixed tables up to the first piece of track. The table tests
 * call the lookup functions directly; the others open a world through BuilderTest and drive the
 * builder as a player would. The order is fixed: a marker is tapped in the state PlaceDepot, the
 * depot falls, ChooseDirection shows two arrows, and tapping one lays the station and enters
 * PlacingTrack. Time passes only through Run, at 60 frames a second, so durations are checked by
 * counting frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "builder/BuilderFixture.h"
#include "builder/BuilderGrids.h"
#include "builder/BuilderMessages.h"
#include "builder/DepotMarker.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"

namespace loopvard {
namespace {

using engine::Vector3;
using test::BuilderTest;

// Comparing floats exactly works here because the cells lie on small whole numbers, which a float
// holds without rounding. Each entry is x first, then z.
bool HasCell(const BuilderGrid& grid, float x, float z) {
    for (const auto& [cx, cz] : grid) {
        if (cx == x && cz == z) {
            return true;
        }
    }
    return false;
}

TEST(BuilderGrids, EachWorldHasItsCellsAndNoOthers) {
    const BuilderGrid seaside = ValidTrackLocations("5x5");
    const BuilderGrid pirates = ValidTrackLocations("6x5");
    EXPECT_EQ(seaside.size(), 25u);
    // Six by five would be 30 cells, but this grid has 32. The cells at x -1 and 1 exist at z 6 as
    // well, while their neighbours at -3 and 3 do not.
    EXPECT_EQ(pirates.size(), 32u);
    for (const auto& [x, z] : seaside) {
        EXPECT_LE(std::abs(x), 4.0f);
        EXPECT_LE(std::abs(z), 4.0f);
    }
    // Stored column by column, each from its highest z down.
    EXPECT_EQ(seaside.front(), (std::array<float, 2>{-4, 4}));
    // Indices 0 to 4 make up the column at x -4, so index 4 is its lowest cell.
    EXPECT_EQ(seaside[4], (std::array<float, 2>{-4, -4}));
    EXPECT_TRUE(HasCell(pirates, -1, 6));
    EXPECT_TRUE(HasCell(pirates, 1, 6));
    EXPECT_FALSE(HasCell(pirates, -3, 6));
    EXPECT_FALSE(HasCell(pirates, 3, 6));
    EXPECT_TRUE(ValidTrackLocations("7x7").empty());
    EXPECT_EQ(DepotMarkerPositions("5x5").size(), 6u);
    EXPECT_EQ(DepotMarkerPositions("6x5").size(), 7u);
    EXPECT_TRUE(DepotMarkerPositions("").empty());
}

// Alternation swaps a key with its partner ending in 1, in both directions. "Delete" has no
// partner, and "Trees2" shows that a similar name is not enough. Because of value_or, a row with
// "" accepts a missing result as well as an empty one.
TEST(BuilderMessages, TheCatalogueAndItsAlternation) {
    EXPECT_EQ(BuilderMessageText("Trees").value_or(""),
              "<color=#F47E1B>Tap the ground</color> for a tree.");
    EXPECT_FALSE(BuilderMessageText("Nope").has_value());
    struct Case {
        const char* from;
        const char* to;
    };
    for (const Case c :
         {Case{"Trees", "Trees1"}, Case{"Trees1", "Trees"}, Case{"Rocks", "Rocks1"},
          Case{"Rocks1", "Rocks"}, Case{"PlacingTrack", "PlacingTrack1"},
          Case{"PlacingTrack1", "PlacingTrack"}, Case{"Delete", ""}, Case{"Trees2", ""}}) {
        EXPECT_EQ(AlternateBuilderMessage(c.from).value_or(""), c.to) << c.from;
    }
}

TEST_F(BuilderTest, EachWorldShowsItsMarkersWithASpinningPinAndATouchableChild) {
    struct Case {
        int world;
        BuilderGrid markers;
    };
    for (const Case& c :
         {Case{1, DepotMarkerPositions("5x5")}, Case{2, DepotMarkerPositions("6x5")}}) {
        SCOPED_TRACE(c.world);
        OpenBuilder(c.world);
        EXPECT_EQ(builder->builderState, "PlaceDepot");
        engine::Transform* markers = BuilderXform();
        // Child 0 is not a marker, so marker i of the table is child i + 1. World 1 has 6 markers
        // and therefore 7 children. The fixture's PlaceDepotAt adds the same 1, and both break if
        // the children are reordered.
        ASSERT_EQ(markers->childCount(), static_cast<int>(c.markers.size()) + 1);
        for (std::size_t i = 0; i < c.markers.size(); ++i) {
            engine::GameObject* marker = markers->GetChild(static_cast<int>(i) + 1)->gameObject();
            EXPECT_TRUE(NameContains(marker, "Marker"));
            EXPECT_NEAR(marker->transform()->position().x, c.markers[i][0], 1e-4f);
            EXPECT_NEAR(marker->transform()->position().z, c.markers[i][1], 1e-4f);
            auto* spin = marker->GetComponent<DepotMarker>();
            ASSERT_NE(spin, nullptr);
            EXPECT_TRUE(spin->mapMarker);
            auto* collider = marker->GetComponentInChildren<engine::Collider>();
            ASSERT_NE(collider, nullptr);
            // The parent check pins the collider to a direct child of the marker, not to the
            // marker itself or something deeper.
            EXPECT_EQ(collider->transform()->parent(), marker->transform());
        }
        // Thirty frames are half a second, in which the pin turns back by 60 degrees, or 120 a
        // second. Adding 360 before fmod keeps the result from going negative: from 45 the pin
        // ends at 345, and from 90 at 30.
        const float before = markers->GetChild(1)->Find("MapMarker")->eulerAngles().y;
        Run(30);
        EXPECT_NEAR(markers->GetChild(1)->Find("MapMarker")->eulerAngles().y,
                    std::fmod(before - 60.0f + 360.0f, 360.0f), 0.5f);
        EXPECT_EQ(builder->validTrackLocationsArray.size(), c.world == 1 ? 25u : 32u);
        // The builder menu replaces the level HUD, and the puzzle's
        // tap-to-turn hint stays away.
        engine::Transform* canvas = FindRootObject("Canvas")->transform();
        EXPECT_TRUE(canvas->Find("BuilderMenu")->gameObject()->activeSelf());
        EXPECT_FALSE(canvas->Find("GameMenu")->gameObject()->activeSelf());
        EXPECT_FALSE(canvas->Find("RotateInstructionsContainer")->gameObject()->activeSelf());
    }
}

// One depot placement and the arrow tapped after it. The arrows stand 2 units from the depot on
// either side, along z for a turn of 0 and along x for 90. Their yaws are the turn and the turn
// plus 180, and stationYaw repeats the yaw of the tapped arrow: turn 90 with arrow 1 gives 270.
struct DepotCase {
    int world;
    int marker;
    Vector3 depot;
    float turn;
    Vector3 arrow0;
    float yaw0;
    Vector3 arrow1;
    float yaw1;
    int arrowTapped;
    float stationYaw;
};

// The four rows combine each world with each of its arrows, so both depot turns and all four
// station headings are covered.
TEST_F(BuilderTest, AMarkerPlacesTheDepotAndTheArrowsFollowItsTurn) {
    for (const DepotCase& c :
         {DepotCase{1, 3, {4, -0.2f, -2}, 0, {4, 0.5f, -4}, 0, {4, 0.5f, 0}, 180, 0, 0},
          DepotCase{1, 3, {4, -0.2f, -2}, 0, {4, 0.5f, -4}, 0, {4, 0.5f, 0}, 180, 1, 180},
          DepotCase{2, 0, {-3, -0.2f, -4}, 90, {-5, 0.5f, -4}, 90, {-1, 0.5f, -4}, 270, 1, 270},
          DepotCase{2, 0, {-3, -0.2f, -4}, 90, {-5, 0.5f, -4}, 90, {-1, 0.5f, -4}, 270, 0, 90}}) {
        SCOPED_TRACE(std::to_string(c.world) + " arrow " + std::to_string(c.arrowTapped));
        OpenBuilder(c.world);
        PlaceDepotAt(c.marker);
        EXPECT_EQ(builder->builderState, "ChooseDirection");
        engine::Transform* container = SceneChild("DepotContainer");
        EXPECT_TRUE(container->position() == c.depot);
        EXPECT_NEAR(container->eulerAngles().y, c.turn, 1e-3f);
        // The turn selects which of two depot models is active, and exactly one of them may show.
        EXPECT_EQ(FindChildNamed(container, "Depot0")->gameObject()->activeSelf(), c.turn == 0);
        EXPECT_EQ(FindChildNamed(container, "Depot90")->gameObject()->activeSelf(), c.turn == 90);
        EXPECT_NEAR(FindChildNamed(container, "Depot0")->position().y, 0.0f, 1e-5f);
        if (c.world == 2) {
            // A shown depot of the second world shows its cannon.
            EXPECT_TRUE(FindChildNamed(container, "CannonContainer")->gameObject()->activeSelf());
        }
        engine::Transform* arrow0 = BuilderXform()->Find("ArrowContainer0");
        engine::Transform* arrow1 = BuilderXform()->Find("ArrowContainer1");
        ASSERT_NE(arrow0, nullptr);
        ASSERT_NE(arrow1, nullptr);
        EXPECT_TRUE(arrow0->position() == c.arrow0);
        EXPECT_TRUE(arrow1->position() == c.arrow1);
        EXPECT_NEAR(arrow0->eulerAngles().y, c.yaw0, 1e-3f);
        EXPECT_NEAR(arrow1->eulerAngles().y, c.yaw1, 1e-3f);
        // Placing the depot must remove the unused markers too, or a second depot could still be
        // tapped.
        EXPECT_EQ(CountMarkers(), 0);
        ChooseArrow(c.arrowTapped);
        EXPECT_EQ(builder->builderState, "PlacingTrack");
        ASSERT_EQ(TrackCount(), 1);
        engine::Transform* station = SceneChild("Track")->GetChild(0);
        EXPECT_TRUE(station->position() == Vector3(c.depot.x, 0.3f, c.depot.z));
        EXPECT_NEAR(station->eulerAngles().y, c.stationYaw, 1e-3f);
        EXPECT_EQ(BuilderXform()->Find("ArrowContainer0"), nullptr);
    }
}

TEST_F(BuilderTest, AFreshSecondWorldBuilderHidesTheDepotAndItsCannon) {
    OpenBuilder(2);
    engine::Transform* container = SceneChild("DepotContainer");
    EXPECT_FALSE(FindChildNamed(container, "Depot0")->gameObject()->activeSelf());
    EXPECT_FALSE(FindChildNamed(container, "Depot90")->gameObject()->activeSelf());
    EXPECT_FALSE(FindChildNamed(container, "CannonContainer")->gameObject()->activeSelf());
}

TEST_F(BuilderTest, TheDepotFallsForThirtyNinetySixthsOfASecondAndAFrame) {
    OpenBuilder();
    // Child 4 is marker 3. MarkerPressed is called directly because PlaceDepotAt also runs 25
    // frames, which would skip past the landing measured here.
    builder->MarkerPressed(BuilderXform()->GetChild(4)->gameObject());
    // 30 / 96 s is 18.75 frames of fall, the first step taken with the tap;
    // the landing is seen a frame after the ground is reached.
    const auto height = [&] {
        return FindChildNamed(SceneChild("DepotContainer"), "Depot0")->position().y;
    };
    // The tap's own step plus 17 frames make 18 steps, just short of 18.75, so the depot is still
    // in the air. Step 19 would overshoot the ground, and the exact comparison with 0 shows that
    // the height is clamped. The state changes one frame later, 19 frames after the tap.
    Run(17);
    EXPECT_GT(height(), 0.0f);
    Run(1);
    EXPECT_EQ(height(), 0.0f);
    EXPECT_EQ(builder->builderState, "PlaceDepot");
    Run(1);
    EXPECT_EQ(builder->builderState, "ChooseDirection");
    EXPECT_EQ(builder->currentMessage, "ChooseDirection");
}

TEST_F(BuilderTest, TheTipAlternatesOnItsSevenSecondGrid) {
    OpenBuilder();
    // The grid runs from the builder's start: 1 s, then every 7 s.
    Run(60);
    builder->ShowBuilderMessage("Trees");
    const auto line = [&] {
        return builder->builderMenuXform->Find("UpperCenterContainer/BuilderMessageContainer")
            ->gameObject()
            ->GetComponentInChildren<engine::Text>(true)
            ->text;
    };
    EXPECT_EQ(line(), *BuilderMessageText("Trees"));
    Run(60 * 7);
    EXPECT_EQ(builder->currentMessage, "Trees1");
    EXPECT_EQ(line(), *BuilderMessageText("Trees1"));
    Run(60 * 7);
    EXPECT_EQ(builder->currentMessage, "Trees");
    // "Delete" has no partner, so a tick leaves it in place. An unknown key likewise keeps the
    // text already shown.
    builder->ShowBuilderMessage("Delete");
    Run(60 * 7);
    EXPECT_EQ(builder->currentMessage, "Delete");
    builder->ShowBuilderMessage("NotAKey");
    EXPECT_EQ(line(), *BuilderMessageText("Delete"));
}

}  // namespace
}  // namespace loopvard
