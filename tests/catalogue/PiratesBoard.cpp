/*
 * Maps positions and piece kinds to cells, climbs and tunnel kinds, and walks a solved circuit
 * from the station. The walk turns solved pieces into end points, links them where ends meet, and
 * gives one list of steps from which both the heights and the piece order are read. Piece 0 must
 * be the station and piece 1 must share an end with it, or the walk yields nothing.
 */
#include "PiratesBoard.h"

#include <algorithm>
#include <array>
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
    // Columns are odd and rows even. The parity test is against 0 because -5 % 2 is -1 in C++, not
    // 1.
    const bool block = c.first >= -5 && c.first <= 5 && (c.first % 2 != 0) && c.second >= -4 &&
                       c.second <= 4 && c.second % 2 == 0;
    return block || ((c.first == -1 || c.first == 1) && c.second == 6);
}

bool CrossingCell(std::pair<int, int> c) {
    // Parity is not tested here, so (0, 0) passes as well; OnGrid decides whether a cell exists.
    const bool inner = c.first >= -3 && c.first <= 3 && c.second >= -2 && c.second <= 2;
    return inner || ((c.first == -1 || c.first == 1) && c.second == 4);
}

int Rise(const std::string& kind) {
    // The fifth character must be the digit: "Hill3m" gives '3' - '0' = 3.
    return kind.rfind("Hill", 0) == 0 ? kind[4] - '0' : 0;
}

std::string TunnelFor(const leveldesign::TextPiece& p) {
    const int q = leveldesign::QuartersOf(p.turn);
    if (p.kind == "StraightFlat")
        return q % 2 ? "TunnelStraightHorizontal" : "TunnelVerticalContainer";
    if (p.kind != "TurnFlat")
        return "";
    // Indexed by quarter turns, so the order matters: one quarter gives TurnTunnel03, three give
    // TurnTunnel02.
    const char* const turns[] = {"TurnTunnel01", "TurnTunnel03", "TurnTunnel04", "TurnTunnel02"};
    return turns[q];
}

namespace {

using Ends = std::vector<std::array<leveldesign::End, 2>>;

Ends EndsOfPieces(const std::vector<leveldesign::TextPiece>& solved) {
    Ends ends;
    for (const leveldesign::TextPiece& p : solved) {
        ends.push_back(
            leveldesign::EndsOf(leveldesign::ShapeOf(p.kind),
                                {leveldesign::Hundredths(p.x), leveldesign::Hundredths(p.z)},
                                leveldesign::Hundredths(p.y), leveldesign::QuartersOf(p.turn)));
    }
    return ends;
}

// A step of the circuit: the piece and the end it is entered by.
struct Step {
    int piece = 0, entry = 0;
};

std::vector<Step> TravelSteps(const Ends& ends, const std::vector<bool>& onCircuit) {
    // The piece on the circuit, other than `from`, with an end at `at`; -1 if none.
    const auto next = [&](std::size_t from, const leveldesign::Point& at) {
        for (std::size_t i = 0; i < ends.size(); ++i) {
            // The piece just left also has an end at this point, so without this test the walk
            // would turn back into it.
            if (i == from || !onCircuit[i])
                continue;
            for (int e = 0; e < 2; ++e) {
                if (leveldesign::Meets(ends[i][e].point, at))
                    return Step{static_cast<int>(i), e};
            }
        }
        return Step{-1, 0};
    };
    if (ends.size() < 2)
        return {};
    // Leave the station through the end it shares with piece 1.
    int stationEnd = -1;
    for (int e = 0; e < 2; ++e) {
        for (const leveldesign::End& o : ends[1])
            stationEnd = leveldesign::Meets(ends[0][e].point, o.point) ? e : stationEnd;
    }
    if (stationEnd < 0)
        return {};
    std::vector<Step> out;
    leveldesign::Point at = ends[0][stationEnd].point;
    std::size_t piece = 0;
    // The bound stops a walk that never returns to the station. A ring of 28 pieces needs 28
    // steps: 27 add a piece and the last finds piece 0.
    for (std::size_t steps = 0; steps < ends.size(); ++steps) {
        const Step s = next(piece, at);
        if (s.piece < 0)
            return {};
        if (s.piece == 0)
            return out;
        out.push_back(s);
        piece = static_cast<std::size_t>(s.piece);
        at = ends[piece][1 - s.entry].point;
    }
    return {};
}

}  // namespace

std::vector<std::pair<int, int>> TravelHeights(const std::vector<leveldesign::TextPiece>& solved,
                                               const std::vector<bool>& onCircuit) {
    const Ends ends = EndsOfPieces(solved);
    std::vector<std::pair<int, int>> out;
    for (const Step& s : TravelSteps(ends, onCircuit)) {
        const auto& piece = ends[static_cast<std::size_t>(s.piece)];
        out.push_back({piece[s.entry].point.y, piece[1 - s.entry].point.y});
    }
    return out;
}

std::vector<int> TravelOrder(const std::vector<leveldesign::TextPiece>& solved,
                             const std::vector<bool>& onCircuit) {
    std::vector<int> out;
    for (const Step& s : TravelSteps(EndsOfPieces(solved), onCircuit))
        out.push_back(s.piece);
    return out;
}

FirstClimb FirstClimbOf(const std::vector<std::pair<int, int>>& heights) {
    FirstClimb c;
    // Flat pieces are passed over; the first piece with a height change decides.
    for (const auto& [in, out] : heights) {
        if (in != out) {
            c.climbs = out > in;
            break;
        }
    }
    // For (50, 250), (250, 250), (250, 150) the peak is 250, as the third piece descends and ends
    // the scan.
    for (const auto& [in, out] : heights) {
        if (out < in)
            break;
        c.peak = std::max(c.peak, out);
    }
    return c;
}

}  // namespace loopvard::piratesboard
