/*
 * Drives the track builder and checks where pieces land, how they are turned and which buttons are
 * offered next. Some tests press buttons from a fresh station; others lay pieces by hand and call
 * the placer directly. The builder holds the history, state and message, the placer the open end,
 * the loop progress and the height step, and these carry over from one action to the next. Lay
 * therefore resets most of them, but the height step and the open end are left to the caller. The
 * last test makes random builds out of offered moves and checks that the station stays reachable.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "builder/BuilderFixture.h"
#include "engine/ui/Text.h"
#include "level/BezierCurve.h"

namespace loopvard {
namespace {

using engine::Vector3;

// The kind picks the template and is also passed on when the piece is placed. Level n stands at y
// = n + 0.3, so 0.3 is the ground level and 2.3 is level 2.
struct Piece {
    const char* kind;
    Vector3 at;
    float yaw;
};

class LevelBuilderTest : public test::BuilderTest {
protected:
    const engine::Recipe& Template(const std::string& kind) {
        if (kind == "TurnFlat")
            return session->flatTurnTrack;
        if (kind == "Hill1m")
            return session->hill1mTrack;
        if (kind == "Hill2m")
            return session->hill2mTrack;
        // Any other kind ends up here, which is how "StraightFlat" gets its template.
        return session->flatStraightTrack;
    }
    // Lays the pieces in order, the first as the station and the last as the
    // newest, with no history: the state right after the direction choice.
    void Lay(const std::vector<Piece>& pieces) {
        // Old pieces go first, since the station is looked up as the first child of the track and
        // the newest piece as the last.
        builder->DestroyAllTracks();
        builder->playerHistoryList.clear();
        builder->builderState = "PlacingTrack";
        // An earlier layout may have ended at the entrance with a 1 here, which would carry over
        // into this one.
        placer->loopComplete = 0;
        for (const Piece& p : pieces) {
            Place(Template(p.kind), p.at, p.yaw, p.kind);
        }
    }
    // Needs at least one piece on the track, otherwise the index would be -1.
    engine::GameObject* Newest() {
        return Track()->GetChild(Track()->childCount() - 1)->gameObject();
    }
    // The height step is shown on the Straight button. It is read even in rows where that button
    // is not offered.
    std::string Label() {
        return PieceButton("Straight")
            ->gameObject()
            ->GetComponentInChildren<engine::Text>(true)
            ->text;
    }
    // The tolerance is far below the cell spacing of 2 and the level step of 1, so neighbouring
    // places cannot be confused.
    static bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 0.01f; }
};

TEST_F(LevelBuilderTest, WithTheStationAloneTheCoasterLeavesThroughItsEndPoint) {
    OpenBuilder();
    StartSeasideTrack();
    // The station at (4, -2) heads towards -z, so its open end lies one unit on at z = -3 and its
    // entrance one unit behind at z = -1. Both are 0.2 above the piece's base at 0.3.
    EXPECT_TRUE(Near(placer->lastTrackEndPosition, {4, 0.5f, -3}));
    EXPECT_TRUE(Near(placer->completeLoopPos, {4, 0.5f, -1}));
    Press("TurnRight");
    EXPECT_TRUE(Near(Newest()->transform()->position(), {4, 0.3f, -4}));
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "AddTrackRight");
}

// The 16 cells of the yaw table: each heading comes from a station turned so
// that its end point faces that way, a level up so that a hill may fall.
TEST_F(LevelBuilderTest, EachPieceTakesItsYawByHeading) {
    struct Case {
        float stationYaw;
        const char* heading;
        float left, right, up, down;
    };
    OpenBuilder();
    // In each row a right turn and a falling hill share a yaw, a left turn adds 90 degrees to it
    // and a climbing hill 180. For "+x" that is 270, then 0 and 90.
    for (const Case& c : {Case{270, "+x", 0, 270, 90, 270}, Case{90, "-x", 180, 90, 270, 90},
                          Case{180, "+z", 270, 180, 0, 180}, Case{0, "-z", 90, 0, 180, 0}}) {
        struct Step {
            const char* type;
            int height;
            float yaw;
            const char* kind;
        };
        // Climbing and falling by one level use the same kind of piece, so only the yaw tells them
        // apart.
        for (const Step s :
             {Step{"TurnLeft", 0, c.left, "TurnFlat"}, Step{"TurnRight", 0, c.right, "TurnFlat"},
              Step{"Straight", 1, c.up, "Hill1m"}, Step{"Straight", -1, c.down, "Hill1m"}}) {
            SCOPED_TRACE(std::string(c.heading) + " " + s.type + " " + std::to_string(s.height));
            Lay({{"StraightFlat", {0, 1.3f, 0}, c.stationYaw}});
            // Lay puts pieces down without the placer working out the open end, so it has to be
            // brought up to date before the next piece is placed.
            placer->UpdateLastTrackEndPosition();
            const Vector3 end = placer->lastTrackEndPosition;
            placer->hillHeight = s.height;
            placer->InstatiateTrack(s.type, true);
            engine::GameObject* piece = Newest();
            EXPECT_TRUE(NameContains(piece, s.kind));
            EXPECT_NEAR(piece->transform()->eulerAngles().y, s.yaw, 1e-3f);
            // The new piece joins the open end.
            auto* curve = piece->GetComponent<BezierCurve>();
            // Either end of the curve may be the one that joins: a falling hill is a climbing one
            // turned by half a circle and is entered from its other end.
            EXPECT_TRUE(Near(curve->startPoint->position(), end) ||
                        Near(curve->endPoint->position(), end));
        }
    }
}

TEST_F(LevelBuilderTest, HillsClimbAndFallByTheHeightStep) {
    OpenBuilder();
    PlaceDepotAt(3);
    ChooseArrow(1);  // the station at (4, -2) heading +z
    placer->hillHeight = 2;
    EXPECT_TRUE(Near(placer->InstatiateTrack("Straight", true), {4, 0.3f, 0}));
    EXPECT_TRUE(NameContains(Newest(), "Hill2m"));
    EXPECT_NEAR(Newest()->transform()->eulerAngles().y, 0.0f, 1e-3f);
    // The station's end is at 0.5, and a climb of two levels raises it to 2.5.
    EXPECT_NEAR(placer->lastTrackEndPosition.y, 2.5f, 1e-4f);
    // The step carries over within the limits: at level 2 it may still climb 2.
    EXPECT_EQ(placer->hillHeight, 2);
    EXPECT_EQ(Label(), "UP 2");
    placer->hillHeight = 0;
    EXPECT_TRUE(Near(placer->InstatiateTrack("Straight", true), {4, 2.3f, 2}));
    placer->hillHeight = -2;
    // A hill is placed at its lower level, so this one stands at 0.3 although it is entered from
    // level 2.
    EXPECT_TRUE(Near(placer->InstatiateTrack("Straight", true), {4, 0.3f, 4}));
    EXPECT_TRUE(NameContains(Newest(), "Hill2m"));
    EXPECT_NEAR(Newest()->transform()->eulerAngles().y, 180.0f, 1e-3f);
    placer->UpdateLastTrackEndPosition();
    EXPECT_NEAR(placer->lastTrackEndPosition.y, 0.5f, 1e-4f);
    std::vector<std::string> types;
    for (const BuilderUndoMoveType& record : builder->playerHistoryList) {
        types.push_back(record.moveType);
    }
    // The move names record size and direction, and the level piece between the hills is a plain
    // straight.
    EXPECT_EQ(types, (std::vector<std::string>{"AddTrack2Up", "AddTrackStraight", "AddTrack2Dn"}));
    EXPECT_NEAR(builder->playerHistoryList.back().currentPosition.y, 0.3f, 1e-4f);
}

// A small circuit from the station at (4, -2) heading -z: the closing
// straight is the only piece offered at the entrance, and pressing it
// closes the circuit the test car measures.
TEST_F(LevelBuilderTest, TheClosingPressSwitchesToSceneryAndStillPlacesThePiece) {
    OpenBuilder();
    StartSeasideTrack();
    // The path runs (4, -4), (2, -4), (2, -2), (2, 0), (2, 2), (4, 2) in x and z. Four right turns
    // bring the heading back to -z, with the entrance cell (4, 0) straight ahead.
    for (const char* type :
         {"TurnRight", "TurnRight", "Straight", "Straight", "TurnRight", "TurnRight"}) {
        Press(type);
    }
    // 1 means that the next piece can close the circuit, and 2 that it has been closed. The
    // builder state changes only with the closing press.
    EXPECT_EQ(placer->loopComplete, 1);
    EXPECT_EQ(Buttons(), "--S--");
    EXPECT_EQ(builder->builderState, "PlacingTrack");
    Press("Straight");
    EXPECT_EQ(placer->loopComplete, 2);
    EXPECT_EQ(builder->builderState, "PlacingNature");
    // The switch to scenery must not swallow the press: the closing piece is still laid and
    // recorded.
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "AddTrackStraight");
    EXPECT_TRUE(Near(Newest()->transform()->position(), {4, 0.3f, 0}));
    EXPECT_EQ(builder->currentMessage, "Tunnels");
    engine::Transform* lowerRight = builder->builderMenuXform->Find("LowerRightContainer");
    EXPECT_FALSE(lowerRight->Find("BuildTrackButtonsContainer")->gameObject()->activeSelf());
    EXPECT_TRUE(lowerRight->Find("PlaceNatureButtonsContainer")->gameObject()->activeSelf());
    session->SendTestVehicle();
    EXPECT_EQ(session->trackComplete, 1);
}

// The heights are the placer's step before and after the evaluation, which may lower or reverse
// it. The buttons read left, right, straight, up, down, with a dash for each one not offered.
struct RuleCase {
    const char* name;
    std::vector<Piece> layout;
    int heightBefore;
    const char* buttons;
    int heightAfter;
    const char* message;
};

// One evaluation per row. Unless a row is about closing, the station stands
// far off at (-4, -4) and the newest piece is the last laid.
TEST_F(LevelBuilderTest, OneEvaluationPerLayout) {
    const Piece farStation{"StraightFlat", {-4, 0.3f, -4}, 0};
    // Its entrance is the cell (4, 0), which the newest piece of the entrance rows faces from the
    // side or from straight ahead.
    const Piece entranceStation{"StraightFlat", {4, 0.3f, -2}, 0};
    // The newest piece in most rows: it leaves (0, 2) towards +x, so the next cell is (2, 2), the
    // left exit is (2, 4) and the cell beyond is (4, 2).
    const auto towardsPlusX = [](float y) { return Piece{"StraightFlat", {0, y, 2}, 270}; };
    // A blocked step gives way to one that fits. With a flat at 0.3 under the next cell, a fall of
    // 2 from level 2 would need that same place, so -2 becomes -1. Level 4 offers no climb and a
    // flat step at level 0 no fall.
    const std::vector<RuleCase> cases = {
        {"next cell on the edge",
         {farStation, {"StraightFlat", {2, 0.3f, 2}, 270}},
         0,
         "LR---",
         0,
         "PlacingTrack"},
        {"a piece above the next cell",
         {farStation, {"StraightFlat", {2, 2.3f, 2}, 0}, towardsPlusX(0.3f)},
         1,
         "--S--",
         0,
         "PlacingTrack"},
        {"a flat one level under the left exit",
         {farStation, {"StraightFlat", {2, 0.3f, 4}, 90}, towardsPlusX(1.3f)},
         0,
         "LRSUD",
         0,
         "PlacingTrack"},
        {"a flat at the turn's level on the left exit",
         {farStation, {"StraightFlat", {2, 1.3f, 4}, 90}, towardsPlusX(1.3f)},
         0,
         "-RSUD",
         0,
         "PlacingTrack"},
        {"a turn on the left exit",
         {farStation, {"TurnFlat", {2, 0.3f, 4}, 0}, towardsPlusX(1.3f)},
         0,
         "-RSUD",
         0,
         "PlacingTrack"},
        {"a crossing on the left exit",
         {farStation,
          {"StraightFlat", {2, 0.3f, 4}, 90},
          {"StraightFlat", {2, 2.3f, 4}, 0},
          towardsPlusX(1.3f)},
         0,
         "-RSUD",
         0,
         "PlacingTrack"},
        {"a hill based at level 2 ahead",
         {farStation, {"Hill1m", {4, 2.3f, 2}, 0}, towardsPlusX(0.3f)},
         3,
         "LRS-D",
         1,
         "PlacingTrack"},
        {"a flat two levels under the next cell",
         {farStation, {"StraightFlat", {2, 0.3f, 2}, 0}, towardsPlusX(2.3f)},
         -2,
         "--SU-",
         -1,
         "PlacingTrack"},
        {"a piece at the same level in the next cell",
         {farStation, {"StraightFlat", {2, 0.3f, 2}, 0}, towardsPlusX(0.3f)},
         0,
         "-----",
         0,
         "NoTrackOptions"},
        {"a hill under the next cell",
         {farStation, {"Hill1m", {2, 0.3f, 2}, 0}, towardsPlusX(1.3f)},
         0,
         "-----",
         0,
         "NoTrackOptions"},
        {"the entrance from the side at the station's height",
         {entranceStation, {"StraightFlat", {2, 0.3f, 0}, 270}},
         0,
         "-R---",
         0,
         "PlacingTrack"},
        {"the entrance from the side a level higher",
         {entranceStation, {"StraightFlat", {2, 1.3f, 0}, 270}},
         0,
         "-----",
         0,
         "TrackBlocksLoop"},
        {"the entrance straight ahead from two levels higher",
         {entranceStation, {"StraightFlat", {4, 2.3f, 2}, 0}},
         0,
         "--S--",
         -2,
         "PlacingTrack"},
        {"level 4", {farStation, towardsPlusX(4.3f)}, 0, "LRS-D", 0, "PlacingTrack"},
        {"level 0 and flat", {farStation, towardsPlusX(0.3f)}, 0, "LRSU-", 0, "PlacingTrack"},
    };
    OpenBuilder();
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.layout);
        // Set after Lay, which leaves the step of the previous row in place.
        placer->hillHeight = c.heightBefore;
        placer->UpdateBuilderButtons();
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_EQ(placer->hillHeight, c.heightAfter);
        EXPECT_EQ(builder->currentMessage, c.message);
        // The label follows the step that is left after the evaluation: 0 reads "FLAT", 1 reads
        // "UP 1" and -2 reads "DOWN 2".
        const int h = c.heightAfter;
        EXPECT_EQ(Label(), h == 0  ? "FLAT"
                           : h > 0 ? "UP " + std::to_string(h)
                                   : "DOWN " + std::to_string(-h));
    }
}

// Random builds that press only what the rules offer, undoing when nothing
// is: only the closing piece ever enters the station's cell or its entrance,
// and the station stays the first piece.
TEST_F(LevelBuilderTest, RandomLegalBuildsKeepTheStationAndItsEntranceFree) {
    OpenBuilder();
    StartSeasideTrack();
    engine::GameObject* station = Track()->GetChild(0)->gameObject();
    const engine::Vector2 stationCell(4, -2);
    const engine::Vector2 entranceCell(4, 0);
    // The standard fixes the output of this generator for a given seed, and choices are made with
    // a plain remainder, so the draws are the same on each platform.
    std::mt19937 random(11);
    int closed = 0;
    for (int build = 0; build < 12; ++build) {
        SCOPED_TRACE(build);
        // A build ends when the circuit closes or after 60 rounds, with undos counted among them.
        for (int press = 0; press < 60 && builder->builderState == "PlacingTrack"; ++press) {
            std::vector<std::string> offered;
            for (const char* key : {"Left", "Right", "Straight", "Up", "Down"}) {
                if (On(key)) {
                    offered.push_back(key);
                }
            }
            // Besides dead ends, about one round in twelve takes a step back, so the rules are
            // also tried on layouts reached by undoing.
            if (offered.empty() || random() % 12 == 0) {
                Undo();
                continue;
            }
            const std::string key = offered[random() % offered.size()];
            // Must be read before the press, because the closing press itself moves loopComplete
            // on to 2.
            const bool closing = placer->loopComplete == 1;
            const std::string type = key == "Left"    ? "TurnLeft"
                                     : key == "Right" ? "TurnRight"
                                     : key == "Up"    ? "TrackUp"
                                     : key == "Down"  ? "TrackDown"
                                                      : "Straight";
            const std::size_t before = builder->playerHistoryList.size();
            Press(type);
            ASSERT_EQ(Track()->GetChild(0)->gameObject(), station);
            // No new history entry means that no piece was laid, so there is no position to check.
            if (builder->playerHistoryList.size() == before) {
                continue;
            }
            const Vector3 at = builder->playerHistoryList.back().currentPosition;
            // Only x and z count, so a piece crossing high above the station or its entrance is
            // caught as well.
            const engine::Vector2 cell(at.x, at.z);
            if ((cell - stationCell).magnitude() < 0.05f ||
                (cell - entranceCell).magnitude() < 0.05f) {
                EXPECT_TRUE(closing) << "piece at " << at.x << ", " << at.z;
            }
        }
        // A build that ran out of rounds is still in "PlacingTrack" and is not counted.
        closed += builder->builderState == "PlacingNature" ? 1 : 0;
        // Back to the station alone for the next build.
        while (!builder->playerHistoryList.empty()) {
            Undo();
        }
        // The state is set by hand and the buttons are worked out anew, so that the next build
        // starts from the station's open end.
        builder->builderState = "PlacingTrack";
        placer->UpdateBuilderButtons();
        ASSERT_EQ(TrackCount(), 1);
    }
    // The seed gives builds that close, so the closing press is exercised too.
    EXPECT_GT(closed, 0);
}

}  // namespace
}  // namespace loopvard
