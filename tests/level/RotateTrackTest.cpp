/*
 * Covers what a piece does when it refuses a move: the colour flash on its rails and the early end
 * of a hint it cannot follow. The tests act on the RotateTrack of a laid piece, step the session
 * frame by frame, and read the result from the rail material, the piece's flags and the menu
 * manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "hud/CoasterMenuManager.h"
#include "level/LevelSessionFixture.h"
#include "level/MaterialTint.h"

namespace loopvard {
namespace {

using engine::Color;
using test::LevelSessionTest;

// The piece has several renderers, so the rails are picked out by object name; null means there
// are none.
engine::MeshRenderer* Rails(engine::GameObject* piece) {
    for (auto* renderer : piece->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        if (renderer->gameObject()->name() == "RailsMesh") {
            return renderer;
        }
    }
    return nullptr;
}

// Compares red, green and blue only; alpha is left out.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

// Each step of the flash counts its frame's time before it blends: the first
// frame already shows a share of the way to white, and white comes after 0.5 s.
TEST_F(LevelSessionTest, TheRefusalFlashBlendsAfterEachFrameTime) {
    Open();
    LayThreePieces();
    auto* piece = first->GetComponent<RotateTrack>();
    engine::MeshRenderer* rails = Rails(first);
    ASSERT_NE(rails, nullptr);
    const Color from = piece->errorColor;
    piece->PressNotAvailable();
    // The press itself already draws the first step, before any Run, so the expected time starts
    // at one frame: 1/60 s of 0.5 s is 1/30 of the way to white.
    float elapsed = FRAME;
    ExpectColor(GetMaterialColor(rails), Color::Lerp(from, Color::white(), elapsed / 0.5f));
    int frames = 0;
    // The limit of 60 frames turns a flash that never ends into a failed check instead of an
    // endless loop.
    while (piece->colorChangingActive && frames < 60) {
        Run(1);
        ++frames;
        if (elapsed < 0.5f) {
            elapsed += FRAME;
        }
        SCOPED_TRACE(frames);
        ExpectColor(GetMaterialColor(rails), Color::Lerp(from, Color::white(), elapsed / 0.5f));
    }
    EXPECT_FALSE(piece->colorChangingActive);
    ExpectColor(GetMaterialColor(rails), Color::white());
    // Half a second is 30 frames; the margin of one and a half frames allows for rounding in the
    // summed time.
    EXPECT_NEAR(static_cast<float>(frames) * FRAME, 0.5f, 1.5f * FRAME);
}

struct RefusedHintCase {
    const char* name;
    float hintHeight;
    float hintYaw;
    bool locked;
};

// A hint toward a pose the piece cannot take is refused once and ends; the
// interface learns that the hint is over.
TEST_F(LevelSessionTest, AHintThePieceCannotFollowEndsAsARefusedMove) {
    // The pieces lie at height 0.3, so the first two rows are whole steps away, one down and five
    // up, each beyond the permitted range.
    const RefusedHintCase cases[] = {
        {"a height below the ground", -0.7f, 0.0f, false},
        {"a height above the top", 5.3f, 0.0f, false},
        {"a turn of a locked piece", 0.3f, -90.0f, true},
    };
    Open(2);
    for (const RefusedHintCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayThreePieces();
        auto* piece = first->GetComponent<RotateTrack>();
        ASSERT_TRUE(piece->coasterMenuManager);
        piece->trackLocked = c.locked;
        // The manager is told by hand that a hint is running, so that the check below proves the
        // piece reported its end.
        piece->coasterMenuManager->TrackMovingToHint(true);
        piece->MoveToPosRot({{1.0f, c.hintHeight, c.hintYaw}}, 1, true);
        bool refused = false;
        for (int frame = 0; frame < 180 && piece->movingToHint; ++frame) {
            Run(1);
            // The flash can be over before the loop ends, so having seen it once is remembered.
            refused = refused || piece->colorChangingActive;
        }
        EXPECT_FALSE(piece->movingToHint);
        EXPECT_TRUE(refused) << "the refusal flashes";
        EXPECT_FALSE(piece->coasterMenuManager->movingToHint);
        EXPECT_EQ(piece->trackLocked, c.locked) << "a piece that never arrived is not locked";
        EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
        // Clears the pieces so that the next case starts from fresh ones, without a leftover lock.
        session->ClearPreviousLevel();
        Run(1);
    }
}

}  // namespace
}  // namespace loopvard
