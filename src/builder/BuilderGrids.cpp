#include "builder/BuilderGrids.h"

namespace loopvard {

namespace {

// Column by column, each from its highest z down to z -4.
BuilderGrid Columns(std::initializer_list<float> xs, float topZ) {
    BuilderGrid cells;
    for (float x : xs) {
        for (float z = topZ; z >= -4.0f; z -= 2.0f) {
            cells.push_back({x, z});
        }
    }
    return cells;
}

}  // namespace

BuilderGrid ValidTrackLocations(std::string_view levelSquareSize) {
    if (levelSquareSize == "5x5") {
        return Columns({-4, -2, 0, 2, 4}, 4);
    }
    if (levelSquareSize == "6x5") {
        // Only the two middle columns reach the extra row at z 6.
        BuilderGrid cells = Columns({-5, -3}, 4);
        for (const auto& cell : Columns({-1, 1}, 6)) {
            cells.push_back(cell);
        }
        for (const auto& cell : Columns({3, 5}, 4)) {
            cells.push_back(cell);
        }
        return cells;
    }
    return {};
}

BuilderGrid DepotMarkerPositions(std::string_view levelSquareSize) {
    if (levelSquareSize == "5x5") {
        return {{-2, -4.4f}, {0, -4.4f}, {2, -4.4f}, {4.4f, -2}, {4.4f, 0}, {4.4f, 2}};
    }
    if (levelSquareSize == "6x5") {
        return {{-3, -4.4f}, {-1, -4.4f}, {1, -4.4f}, {3, -4.4f}, {5.4f, -2}, {5.4f, 0}, {5.4f, 2}};
    }
    return {};
}

}  // namespace loopvard
