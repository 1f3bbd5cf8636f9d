/*
 * Lays single track pieces with their supports in a loaded park scene and checks, from world-space
 * mesh vertices, that the supports reach the rails and that columns meet their footings. The
 * fixture loads the scene and empties it of track, and its helpers then lay a piece and measure
 * what stands beneath it. They all go through the session pointer found during set-up, so none of
 * them works before that. Tests that lay several pieces in turn clear the track and run a frame
 * before the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "level/GameManager.h"
#include "level/PieceGeometry.h"
#include "level/SceneLookup.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

using engine::Vector3;

constexpr float FRAME = 1.0f / 60.0f;
// How far below a rail the supports may end before the rail is seen floating.
constexpr float ALLOWED_GAP = 0.08f;

// gtest builds a new fixture for each test, so no piece laid by one test is left standing in the
// next.
class SupportReachTest : public ::testing::Test {
protected:
    // The level choice lives in statics, which keep whatever an earlier test left in them, so it
    // is set again before the scene loads. A failed ASSERT here also keeps the test body from
    // running with a null session.
    void SetUp() override {
        VolatileGameValues::currentWorldNumber = 1;
        VolatileGameValues::difficultyLevel = 1;
        VolatileGameValues::currentLevelNumber = 1;
        scenes::RegisterWorldScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene("SeasidePark"));
        Run(2);
        session = FindInRoot<GameManager>("RuntimeScripts");
        ASSERT_NE(session, nullptr);
        // The loaded scene may bring a level's own track; with it gone, the piece under test
        // stands alone.
        session->ClearPreviousLevel();
        Run(1);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }
    // Returns a reference into the session, so it is good only while the session lives. Names
    // without a branch, "StraightFlat" among them, get the flat straight piece. A new sloped or
    // curved kind needs its own branch here, or its curve would be compared with a straight piece.
    const engine::Recipe& Template(std::string_view trackType) const {
        if (trackType == "TurnFlat")
            return session->flatTurnTrack;
        if (trackType == "Hill1m")
            return session->hill1mTrack;
        if (trackType == "Hill2m")
            return session->hill2mTrack;
        if (trackType == "Hill3m")
            return session->hill3mTrack;
        if (trackType == "Hill4m")
            return session->hill4mTrack;
        return session->flatStraightTrack;
    }
    // A piece laid as the level build lays it, with its supports.
    engine::GameObject* Lay(std::string_view trackType, Vector3 at, float yaw) {
        engine::GameObject* piece =
            engine::Instantiate(Template(trackType), at, engine::Quaternion::Euler(0, yaw, 0),
                                session->GetTrackTransform());
        // The supports get the same position, yaw and type as the piece; if these differed, the
        // column would be built for another pose than the rails have. One frame then passes before
        // anything is measured.
        session->BuildSupportForTrack(at, piece, yaw, std::string(trackType));
        Run(1);
        return piece;
    }
    // The top of the support geometry shown under a point, within `radius` of it
    // and not above it; -1000 when nothing stands there.
    float SupportTopUnder(engine::GameObject* column, Vector3 point, float radius) const {
        float top = -1000.0f;
        for (auto* renderer : column->GetComponentsInChildren<engine::MeshRenderer>(false)) {
            const std::string& name = renderer->gameObject()->name();
            // Parts are told apart by object name: only names holding "Support" count, and a
            // shadow is dropped even when its name holds both words.
            if (name.find("Support") == std::string::npos ||
                name.find("Shadow") != std::string::npos) {
                continue;
            }
            for (const glm::vec3& v : renderer->mesh()->data().vertices) {
                const Vector3 w = renderer->transform()->TransformPoint(Vector3(v));
                // The distance is taken in plan only, and the height limit lets a vertex stand
                // 0.02 above the point. For a rail at 2.3, a vertex at 2.31 counts and one at 2.4
                // does not. Only vertices are looked at, so a beam that crosses the circle without
                // a vertex inside it adds nothing.
                if (std::hypot(w.x - point.x, w.z - point.z) < radius && w.y <= point.y + 0.02f) {
                    top = std::max(top, w.y);
                }
            }
        }
        return top;
    }

    loopvard::test::TempDir dir;
    // Members are built in order of declaration, so the directory above must stay ahead of the
    // engine that takes its path. Destruction runs the other way and the directory outlives the
    // engine.
    engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
    GameManager* session = nullptr;
};

TEST_F(SupportReachTest, EveryRaisedPieceStandsOnSupportsReachingItsRails) {
    for (const PieceKind& kind : PIECE_KINDS) {
        SCOPED_TRACE(std::string(kind.trackType));
        const Vector3 origin{0, 2.3f, 0};
        engine::GameObject* piece = Lay(kind.trackType, origin, 0);
        // The middle of every piece, and the raised top of a hill.
        std::vector<float> samples = {0.5f};
        if (kind.rise > 0) {
            samples.insert(samples.end(), {0.7f, 0.9f});
        }
        for (float t : samples) {
            // Adding the origin is enough to place the curve point because the piece is laid with
            // yaw 0; a turned piece would need the point rotated first.
            const Vector3 rail = PieceCurvePoint(kind, t) + origin;
            // For a rail at 2.3 the highest support vertex has to be at 2.22 or more. A column
            // with no support nearby returns -1000 and fails too.
            EXPECT_GE(SupportTopUnder(piece, rail, 0.5f), rail.y - ALLOWED_GAP) << "t " << t;
        }
        session->ClearPreviousLevel();
        Run(1);
    }
}

// The lowest point of the column's middle levels and the top of its footing.
std::pair<float, float> ColumnFoot(engine::GameObject* piece) {
    // The starting values lie far outside the scene on the failing side: without middle levels
    // lowest stays 1000, without a footing the second value stays -1000, and either way the
    // caller's comparison fails.
    float lowest = 1000.0f;
    float footing = -1000.0f;
    // The name of the direct child decides whether it is footing or middle, and all shown
    // renderers below it follow that choice, shadows excepted.
    for (engine::Transform* child : piece->transform()->children()) {
        const std::string& name = child->gameObject()->name();
        const bool floor = name.find("BottomSupports") != std::string::npos;
        const bool middle = name.find("Middle") != std::string::npos;
        if (!floor && !middle) {
            continue;
        }
        for (auto* renderer :
             child->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
            if (renderer->gameObject()->name().find("Shadow") != std::string::npos) {
                continue;
            }
            for (const glm::vec3& v : renderer->mesh()->data().vertices) {
                const float y = renderer->transform()->TransformPoint(Vector3(v)).y;
                if (floor) {
                    footing = std::max(footing, y);
                } else {
                    lowest = std::min(lowest, y);
                }
            }
        }
    }
    return {lowest, footing};
}

TEST_F(SupportReachTest, EveryColumnStandsOnItsFootingAtEveryHeight) {
    for (const char* trackType : {"StraightFlat", "TurnFlat", "Hill1m"}) {
        // Levels run from 0 to trackMaxHeight - 1, each one unit higher than the last, so the
        // shortest and the tallest columns are both covered.
        for (int level = 0; level < session->trackMaxHeight; ++level) {
            SCOPED_TRACE(std::string(trackType) + " at level " + std::to_string(level));
            engine::GameObject* piece =
                Lay(trackType, {0, PIECE_GROUND_HEIGHT + static_cast<float>(level), 0}, 0);
            const auto [lowest, footing] = ColumnFoot(piece);
            // Equal heights pass, and so does a column sunk into its footing; any gap between them
            // fails.
            EXPECT_LE(lowest, footing);
            session->ClearPreviousLevel();
            Run(1);
        }
    }
}

TEST_F(SupportReachTest, TheTunnelOfACrossingCarriesTheUpperPiece) {
    const Vector3 lower{0, 0.3f, 0};
    const Vector3 upper{0, 1.3f, 0};
    // The lower piece goes down first so that it is already there when the supports of the upper
    // one are built across it.
    Lay("StraightFlat", lower, 90);
    engine::GameObject* top = Lay("StraightFlat", upper, 0);
    const Vector3 rail = PieceCurvePoint(*FindPieceKind("StraightFlat"), 0.5f) + upper;
    // Only geometry under the upper piece is searched, so what carries it must belong to that
    // piece. The radius is 1.0 here, twice that of the single-piece test.
    EXPECT_GE(SupportTopUnder(top, rail, 1.0f), rail.y - ALLOWED_GAP);
}

}  // namespace
}  // namespace loopvard
