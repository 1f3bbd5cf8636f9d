#pragma once

#include "LevelText.h"
#include "Search.h"

namespace leveldesign {

// Lists a layout's circuit from the station's exit, the way trains run it:
// piece 1 is the piece at the station's end point, each crossing's pair
// stays side by side (in its own order) where the circuit first reaches its
// cell, and the locks follow their pieces. The pieces and their poses stay;
// pieces off the circuit keep their places after it. A layout whose circuit
// does not head its list, or does not close, is left as it is.
void ListFromExit(TextLevel& level, const SearchResult& proof);

}  // namespace leveldesign
