#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace loopvard {

// Rows of (x, z) on the ground plane: valid track cells or depot markers.
using BuilderGrid = std::vector<std::array<float, 2>>;

// The world's valid track cells by the size string that names them ("5x5",
// "6x5"); empty for any other size.
BuilderGrid ValidTrackLocations(std::string_view levelSquareSize);
// The depot markers of that size, lower edge first; empty for any other size.
BuilderGrid DepotMarkerPositions(std::string_view levelSquareSize);

}  // namespace loopvard
