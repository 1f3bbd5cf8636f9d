#pragma once

#include <string>
#include <vector>

#include "LevelText.h"
#include "Search.h"

namespace leveldesign {

// The game's --input lines that play `moves` on `level`: from frame 10, one
// line every 25 frames (a quarter turn takes 0.3 s), a tap per quarter turn
// and a swipe-up or swipe-down per height step, on "Scene/Track/<position>".
// A crossing's lower piece has no position of its own: it moves with the
// upper piece, so its moves are not repeated.
std::string InputScript(const TextLevel& level, const std::vector<PieceMoves>& moves);

}  // namespace leveldesign
