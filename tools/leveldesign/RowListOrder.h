#pragma once

#include <vector>

#include "LevelText.h"
#include "RowFacts.h"

namespace leveldesign {

// The list order that puts the pieces the facts name at their stated indices:
// new index i holds old piece order[i]. The named pieces and those between them
// keep to the tail of the list from the first stated index on; the others there
// keep their order. Empty when the facts name none or a named piece is missing.
std::vector<int> StatedOrder(const RowFacts& facts, const std::vector<TextPiece>& pieces);

}  // namespace leveldesign
