#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace loopvard::scenes {

// What sets one world's scene apart: its grid, ground, sky, shore and scenery colours.
struct WorldLook {
    int world = 1;
    std::vector<float> columns;
    std::vector<float> rows;
    // Cells outside the rectangle (the second world's two cells at z 6).
    std::vector<std::array<float, 2>> extraCells;
    // The edge column where depots stand off the z = -4 row, and the letter its tiles carry.
    float depotEdgeX = 4.0f;
    std::string_view rowLetter = "y";
    engine::Color tileColor;
    engine::Color tileColorAlt;
    engine::Color groundColor;
    engine::Color skyColor;
    engine::Color sunColor;
    engine::Color ambientColor;
    std::array<engine::Color, 3> leaves;
    engine::Color stone;
    engine::Color tunnel;
    engine::Color depotRoof;
    engine::Color depotRoofAlt;
    float orthographicSize = 9.5f;
    // The beach around the board and the water past it.
    engine::Color sand;
    engine::Color foam;
    engine::Color shallows;
    engine::Color sea;
    // How far the shoreline strays in and out, as a share of the beach's size.
    float shoreWobble = 0.04f;
};

inline const WorldLook SEASIDE_LOOK{
    .world = 1,
    .columns = {-4, -2, 0, 2, 4},
    .rows = {-4, -2, 0, 2, 4},
    .extraCells = {},
    .depotEdgeX = 4.0f,
    .rowLetter = "y",
    .tileColor = {0.55f, 0.8f, 0.4f},
    .tileColorAlt = {0.5f, 0.75f, 0.37f},
    .groundColor = {0.93f, 0.86f, 0.62f},
    .skyColor = {0.55f, 0.8f, 0.97f},
    .sunColor = {1.0f, 0.97f, 0.9f},
    .ambientColor = {0.75f, 0.82f, 0.95f},
    .leaves = {{{0.2f, 0.6f, 0.25f}, {0.3f, 0.7f, 0.2f}, {0.15f, 0.5f, 0.3f}}},
    .stone = {0.62f, 0.6f, 0.58f},
    .tunnel = {0.85f, 0.45f, 0.3f},
    .depotRoof = {0.2f, 0.45f, 0.85f},
    .depotRoofAlt = {0.2f, 0.55f, 0.8f},
    .orthographicSize = 9.5f,
    .sand = {0.93f, 0.86f, 0.66f},
    .foam = {0.92f, 0.96f, 0.97f},
    .shallows = {0.33f, 0.76f, 0.84f},
    .sea = {0.14f, 0.5f, 0.76f},
    .shoreWobble = 0.04f,
};

inline const WorldLook PIRATES_LOOK{
    .world = 2,
    .columns = {-5, -3, -1, 1, 3, 5},
    .rows = {-4, -2, 0, 2, 4},
    .extraCells = {{{-1, 6}}, {{1, 6}}},
    .depotEdgeX = 5.0f,
    .rowLetter = "z",
    .tileColor = {0.86f, 0.76f, 0.52f},
    .tileColorAlt = {0.8f, 0.7f, 0.47f},
    .groundColor = {0.1f, 0.45f, 0.6f},
    .skyColor = {0.98f, 0.75f, 0.5f},
    .sunColor = {1.0f, 0.9f, 0.75f},
    .ambientColor = {0.9f, 0.8f, 0.75f},
    .leaves = {{{0.1f, 0.55f, 0.3f}, {0.25f, 0.6f, 0.15f}, {0.2f, 0.45f, 0.2f}}},
    .stone = {0.45f, 0.4f, 0.38f},
    .tunnel = {0.4f, 0.28f, 0.18f},
    .depotRoof = {0.65f, 0.15f, 0.12f},
    .depotRoofAlt = {0.55f, 0.12f, 0.2f},
    .orthographicSize = 10.5f,
    .sand = {0.93f, 0.88f, 0.74f},
    .foam = {0.9f, 0.95f, 0.92f},
    .shallows = {0.2f, 0.62f, 0.6f},
    .sea = {0.05f, 0.36f, 0.46f},
    .shoreWobble = 0.07f,
};

}  // namespace loopvard::scenes
