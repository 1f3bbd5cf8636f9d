#pragma once

#include <array>
#include <string>
#include <vector>

#include "level/LevelSessionFixture.h"
#include "ride/LevelTester.h"

namespace loopvard::test {

// A ring of six cells around the station at (0, -4): turns at the corners,
// one straight across the far side. The solved yaws follow from the piece
// geometry: a turn at yaw 0 joins its west and north edges.
struct RingPiece {
    const char* type;
    engine::Vector3 at;
    float solvedYaw;
};
constexpr std::array<RingPiece, 5> RING{{
    {"TurnFlat", {-2, 0.3f, -4}, 90},
    {"TurnFlat", {-2, 0.3f, -2}, 180},
    {"StraightFlat", {0, 0.3f, -2}, 90},
    {"TurnFlat", {2, 0.3f, -2}, 270},
    {"TurnFlat", {2, 0.3f, -4}, 0},
}};
constexpr int STRAIGHT = 3;  // its slot

class RingTest : public LevelSessionTest {
protected:
    void SetUp() override {
        Open();
        tester = FindInRoot<LevelTester>("RuntimeScripts");
        ASSERT_NE(tester, nullptr);
    }

    // The ring with each piece `taps[i]` taps away from its solved yaw (a
    // tap turns by -90), at `heights[i]` when given.
    void LayRing(const std::array<int, 5>& taps,
                 std::array<float, 5> heights = {0.3f, 0.3f, 0.3f, 0.3f, 0.3f}) {
        station = Place(session->flatStraightTrack, {0, 0.3f, -4}, 90);
        pieces.clear();
        for (std::size_t i = 0; i < RING.size(); ++i) {
            const RingPiece& p = RING[i];
            const engine::Recipe& recipe = std::string(p.type) == "TurnFlat"
                                               ? session->flatTurnTrack
                                               : session->flatStraightTrack;
            pieces.push_back(Place(recipe, {p.at.x, heights[i], p.at.z},
                                   p.solvedYaw + 90.0f * static_cast<float>(taps[i]), p.type));
        }
        Run(1);
    }
    RotateTrack* Piece(int slot) {
        return pieces[static_cast<std::size_t>(slot - 1)]->GetComponent<RotateTrack>();
    }
    void FullTest(bool heights) {
        tester->testLevelWithHeight = heights;
        tester->TestLevel();
    }
    static int FewestTaps(const std::array<int, 5>& taps) {
        int sum = 0;
        for (std::size_t i = 0; i < taps.size(); ++i) {
            const int t = ((taps[i] % 4) + 4) % 4;
            // A straight also fits turned half way round.
            sum += static_cast<int>(i) + 1 == STRAIGHT ? std::min(t, (t + 2) % 4) : t;
        }
        return sum;
    }

    LevelTester* tester = nullptr;
    std::vector<engine::GameObject*> pieces;
};

}  // namespace loopvard::test
