/*
 * Writes a list of moves as text, one timed gesture per line, for the game's track positions. Taps
 * come before swipes on a piece, and `frame` runs on through the whole script so that no two
 * gestures share a frame.
 */
#include "InputScript.h"

#include <cmath>
#include <cstdlib>

namespace leveldesign {

namespace {

constexpr int FIRST_FRAME = 10;
constexpr int FRAMES_PER_MOVE = 25;

long Hundredths(double v) {
    return std::lround(v * 100.0);
}

// Another piece stands above this one on its cell.
bool IsLowerOfCrossing(const TextLevel& level, std::size_t i) {
    const TextPiece& p = level.pieces[i];
    for (const TextPiece& other : level.pieces) {
        // Comparing rounded hundredths keeps floating-point noise from splitting one cell into
        // two.
        if (Hundredths(other.x) == Hundredths(p.x) && Hundredths(other.z) == Hundredths(p.z) &&
            Hundredths(other.y) > Hundredths(p.y)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string InputScript(const TextLevel& level, const std::vector<PieceMoves>& moves) {
    std::string script;
    int frame = FIRST_FRAME;
    const auto line = [&](const char* gesture, int position) {
        script += std::to_string(frame) + ' ' + gesture + " Scene/Track/" +
                  std::to_string(position) + '\n';
        frame += FRAMES_PER_MOVE;
    };
    int position = 0;
    for (std::size_t i = 0; i < level.pieces.size() && i < moves.size(); ++i) {
        // The skip comes before ++position: pieces upper, lower, single take positions 0, none and
        // 1, while `i` still indexes both lists.
        if (IsLowerOfCrossing(level, i)) {
            continue;
        }
        for (int k = 0; k < moves[i].quarterTurns; ++k) {
            line("tap", position);
        }
        for (int k = 0; k < std::abs(moves[i].heightSteps); ++k) {
            line(moves[i].heightSteps > 0 ? "swipe-up" : "swipe-down", position);
        }
        ++position;
    }
    return script;
}

}  // namespace leveldesign
