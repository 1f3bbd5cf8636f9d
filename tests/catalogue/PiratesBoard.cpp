#include "PiratesBoard.h"

#include <cmath>

#include "Geometry.h"

namespace loopvard::piratesboard {

bool Near(float a, float b) {
    return std::fabs(a - b) < 0.001f;
}

std::pair<int, int> CellOf(const engine::Vector3& p) {
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
}

bool OnGrid(std::pair<int, int> c) {
    const bool block = c.first >= -5 && c.first <= 5 && (c.first % 2 != 0) && c.second >= -4 &&
                       c.second <= 4 && c.second % 2 == 0;
    return block || ((c.first == -1 || c.first == 1) && c.second == 6);
}

bool CrossingCell(std::pair<int, int> c) {
    const bool inner = c.first >= -3 && c.first <= 3 && c.second >= -2 && c.second <= 2;
    return inner || ((c.first == -1 || c.first == 1) && c.second == 4);
}

int Rise(const std::string& kind) {
    return kind.rfind("Hill", 0) == 0 ? kind[4] - '0' : 0;
}

std::string TunnelFor(const leveldesign::TextPiece& p) {
    const int q = leveldesign::QuartersOf(p.turn);
    if (p.kind == "StraightFlat")
        return q % 2 ? "TunnelStraightHorizontal" : "TunnelVerticalContainer";
    if (p.kind != "TurnFlat")
        return "";
    const char* const turns[] = {"TurnTunnel01", "TurnTunnel03", "TurnTunnel04", "TurnTunnel02"};
    return turns[q];
}

}  // namespace loopvard::piratesboard
