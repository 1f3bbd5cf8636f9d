/*
 * Turns piece kinds, cells and quarter turns into exact positions of piece ends, in whole
 * hundredths, and lists the cells of each world's grid. ShapeOf decodes a kind name, EndsOf places
 * the shape's two ends on the borders of its cell, and Meets tells whether two such ends join.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace leveldesign {

bool Meets(const Point& a, const Point& b) {
    // The test is strict: ends apart by 3 and 4 hundredths on two axes give 25, which is not below
    // 25, so they do not meet.
    const long dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < JOINT * JOINT;
}

Shape ShapeOf(const std::string& kind) {
    if (kind == "StraightFlat")
        return {false, 0};
    if (kind == "TurnFlat")
        return {true, 0};
    if (kind == "Hill1m")
        return {false, 1};
    if (kind == "Hill2m")
        return {false, 2};
    if (kind == "Hill3m")
        return {false, 3};
    if (kind == "Hill4m")
        return {false, 4};
    throw std::invalid_argument(std::string("unknown piece kind '") + kind + "'");
}

std::string KindOf(Shape shape) {
    if (shape.turn)
        return "TurnFlat";
    if (shape.rise == 0)
        return "StraightFlat";
    return std::string("Hill") + std::to_string(shape.rise) + "m";
}

std::array<End, 2> EndsOf(Shape shape, Cell cell, int y, int quarters) {
    // The C++ remainder keeps the sign: -1 % 4 is -1, and adding 4 and reducing again gives 3.
    const int q = ((quarters % 4) + 4) % 4;
    // At yaw 0 a flat straight runs from +z to -z, a hill climbs from -z to +z
    // and a turn runs from -x to +z.
    const bool flatStraight = !shape.turn && shape.rise == 0;
    // A turn at one quarter: (WEST 3 + 1) % 4 is 0, the +z edge, and d3 is 1, the +x edge.
    const int d0 = ((shape.turn ? WEST : flatStraight ? NORTH : SOUTH) + q) % 4;
    const int d3 = (flatStraight ? SOUTH + q : NORTH + q) % 4;
    const int y0 = y + END_RISE;
    return {End{{cell.x + DIR_X[d0], y0, cell.z + DIR_Z[d0]}, d0},
            End{{cell.x + DIR_X[d3], y0 + LEVEL * shape.rise, cell.z + DIR_Z[d3]}, d3}};
}

int QuartersOf(double degrees) {
    const long q = std::lround(degrees / 90.0);
    return static_cast<int>(((q % 4) + 4) % 4);
}

int Hundredths(double value) {
    return static_cast<int>(std::lround(value * 100.0));
}

bool Grid::Contains(Cell cell) const {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

Grid Grid::ForWorld(int world) {
    Grid grid;
    // World 2 gets 6 by 5 cells plus two more at z 600, 32 in all; any other number gets 5 by 5.
    if (world == 2) {
        for (int x = -5; x <= 5; x += 2) {
            for (int z = -4; z <= 4; z += 2) {
                grid.cells.push_back({x * 100, z * 100});
            }
        }
        grid.cells.push_back({-100, 600});
        grid.cells.push_back({100, 600});
        return grid;
    }
    for (int x = -4; x <= 4; x += 2) {
        for (int z = -4; z <= 4; z += 2) {
            grid.cells.push_back({x * 100, z * 100});
        }
    }
    return grid;
}

}  // namespace leveldesign
