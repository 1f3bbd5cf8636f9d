#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace leveldesign {

// Whole-number geometry of the track grid. Lengths are hundredths of a unit so
// that every catalogue value is exact. Directions: 0 +z, 1 +x, 2 -z, 3 -x; a
// yaw of one quarter turn carries each direction to the next (clockwise from above).
constexpr int NORTH = 0, EAST = 1, SOUTH = 2, WEST = 3;
constexpr std::array<int, 4> DIR_X = {0, 100, 0, -100};
constexpr std::array<int, 4> DIR_Z = {100, 0, -100, 0};
constexpr int CELL = 200;
constexpr int GROUND = 30;      // a piece on the ground stands at y 0.3
constexpr int END_RISE = 20;    // its ends lie 0.2 above its origin
constexpr int LEVEL = 100;      // one height level
constexpr int JOINT = 5;        // ends closer than 0.05 meet

inline int Opposite(int dir) { return (dir + 2) % 4; }

struct Point {
    int x = 0, y = 0, z = 0;
    bool operator==(const Point&) const = default;
    auto operator<=>(const Point&) const = default;
};

bool Meets(const Point& a, const Point& b);

struct Shape {
    bool turn = false;
    int rise = 0;  // height levels from the P0 end to the P3 end
};
// The shape of a piece kind; throws for an unknown kind.
Shape ShapeOf(const std::string& kind);
std::string KindOf(Shape shape);

struct Cell {
    int x = 0, z = 0;  // hundredths
    bool operator==(const Cell&) const = default;
    auto operator<=>(const Cell&) const = default;
};

// An end of a piece: where it lies and which cell edge it is on.
struct End {
    Point point;
    int dir = 0;
};

// The P0 and P3 ends of a piece of `shape` at `cell`, origin height `y`, turned
// by `quarters` quarter turns of positive yaw.
std::array<End, 2> EndsOf(Shape shape, Cell cell, int y, int quarters);

// Quarter turns of a yaw in degrees (a multiple of 90, any sign).
int QuartersOf(double degrees);
int Hundredths(double value);

// The cells of a world's track grid.
struct Grid {
    std::vector<Cell> cells;
    bool Contains(Cell cell) const;
    static Grid ForWorld(int world);
};

}  // namespace leveldesign
