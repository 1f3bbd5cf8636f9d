#pragma once

#include <vector>

#include "LevelText.h"
#include "RowFacts.h"

namespace leveldesign {

// The list order that puts the pieces the facts name at their stated indices:
// new index i holds old piece order[i]. From the first index a named piece
// leaves or takes, the pieces not named keep their order. Empty when the facts
// name none or a named piece is missing.
std::vector<int> StatedOrder(const RowFacts& facts, const std::vector<TextPiece>& pieces);

}  // namespace leveldesign
