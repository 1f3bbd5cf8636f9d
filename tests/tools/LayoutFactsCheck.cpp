/*
 * Checks a level's layout and returns one line of text for each fault, so an empty list means that
 * the checks passed. DomainFaults holds the rules that need nothing but the level. LayoutFaults
 * starts from those results and adds the comparison with the stated facts and, when given one,
 * with a base layout. TrackClearanceFaults works apart from both: it poses the level by a search
 * result and measures how near the scenery stands. Places and turns are mostly compared as whole
 * hundredths, so the tolerances are those of that conversion.
 */
#include "tools/LayoutFactsCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <utility>

#include "Geometry.h"

namespace loopvard::test {

namespace {

using leveldesign::Hundredths;
using leveldesign::LayoutFacts;
using leveldesign::TextLevel;
using leveldesign::TextPiece;
using leveldesign::TextScenery;

// Scenery bounds of the first world, in hundredths.
constexpr int SCENERY_MIN_X = -566, SCENERY_MAX_X = 479;
constexpr int SCENERY_MIN_Z = -456, SCENERY_MAX_Z = 521;
// Trees and rocks keep this far from the solved circuit's path.
constexpr double PATH_CLEARANCE = 0.6;
// and this far from the centre of a cell holding an extra piece, which may
// stand in any turn.
constexpr double EXTRA_CLEARANCE = 1.2;

// Collects messages and puts the level's number and layout name before each one added. The list is
// open so that LayoutFaults can fill it with lines that already carry the prefix.
class Faults {
public:
    explicit Faults(const TextLevel& l)
        : prefix_("level " + std::to_string(l.level) + " " + l.layout + ": ") {}
    template <class... T>
    void Add(const T&... parts) {
        std::ostringstream out;
        out << prefix_;
        (out << ... << parts);
        list.push_back(out.str());
    }
    std::vector<std::string> list;

private:
    std::string prefix_;
};

// Takes hundredths, not units: the values that pass are -400, -200, 0, 200 and 400, a grid of five
// by five cells.
bool OnGrid(int v) {
    return v >= -400 && v <= 400 && v % 200 == 0;
}
// Takes degrees, unlike OnGrid. Only 0, 90, 180 and 270 pass; 360 is refused, so a turn has one
// way to be written.
bool QuarterTurn(double t) {
    return Hundredths(t) % 9000 == 0 && t >= 0 && t < 360;
}
// Whatever is not a flat turn counts as straight, sloped or unknown kinds included.
bool Straight(const std::string& kind) {
    return kind != "TurnFlat";
}
std::pair<int, int> CellOf(const TextPiece& p) {
    return {Hundredths(p.x), Hundredths(p.z)};
}

// Groups piece indices by ground cell, whatever their height. Pieces are visited in order, so the
// indices within a cell ascend, which the side-by-side check in LayoutFaults relies on.
std::map<std::pair<int, int>, std::vector<int>> ByCell(const TextLevel& l) {
    std::map<std::pair<int, int>, std::vector<int>> cells;
    for (int i = 0; i < static_cast<int>(l.pieces.size()); ++i)
        cells[CellOf(l.pieces[i])].push_back(i);
    return cells;
}

// A cell with two pieces is a crossing and must be a flat straight with another straight piece
// square above it. A cell with more is reported once and not examined further.
void CheckCrossings(const TextLevel& l, Faults& faults) {
    for (const auto& [cell, list] : ByCell(l)) {
        if (list.size() > 2)
            faults.Add("cell ", cell.first, ",", cell.second, " holds ", list.size(), " pieces");
        if (list.size() != 2)
            continue;
        const TextPiece& a = l.pieces[list[0]];
        const TextPiece& b = l.pieces[list[1]];
        // At equal heights b is taken as the lower piece, and the gap of 0 is then reported below.
        const TextPiece& lower = a.y < b.y ? a : b;
        const TextPiece& upper = a.y < b.y ? b : a;
        const int gap = Hundredths(upper.y) - Hundredths(lower.y);
        // The upper piece must be one to four whole units higher: heights 0.30 and 1.30 give a gap
        // of 100, which passes.
        if (gap < 100 || gap > 400 || gap % 100 != 0)
            faults.Add("crossing heights ", gap);
        if (lower.kind != "StraightFlat")
            faults.Add("crossing lower piece is ", lower.kind);
        if (!Straight(upper.kind))
            faults.Add("crossing upper piece is a turn");
        // Turns 90 or 270 degrees apart both count as square: 27000 % 18000 is 9000, just as 9000
        // is.
        if (Hundredths(std::fabs(upper.turn - lower.turn)) % 18000 != 9000) {
            faults.Add("crossing pieces are not square to each other");
        }
    }
}

// Indices must be above 0, below the piece count and strictly ascending. Piece 0, the station, can
// therefore not be listed, and a repeated index shows up as not ascending.
void CheckIndexList(const std::vector<std::int32_t>& list, std::size_t pieces, const char* name,
                    Faults& faults) {
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (list[k] <= 0 || static_cast<std::size_t>(list[k]) >= pieces)
            faults.Add(name, " index ", list[k]);
        if (k > 0 && list[k] <= list[k - 1])
            faults.Add(name, " not ascending");
    }
}

}  // namespace

// The indices in `exempt` are excused from the height rule only; their grid place and turn are
// still checked.
std::vector<std::string> DomainFaults(const TextLevel& l, const std::vector<int>& exempt) {
    Faults faults(l);
    if (Hundredths(l.depotY) != -20)
        faults.Add("depot y ", l.depotY);
    const int dx = Hundredths(l.depotX), dz = Hundredths(l.depotZ), dt = Hundredths(l.depotTurn);
    // The depot stands on one of two edges: at z -4 turned 90, or at x 4 turned 0. Along the edge
    // it may be at -2, 0 or 2, so the corners are excluded.
    const bool edgeRow = dt == 9000 && dz == -400 && dx >= -200 && dx <= 200 && OnGrid(dx);
    const bool edgeColumn = dt == 0 && dx == 400 && dz >= -200 && dz <= 200 && OnGrid(dz);
    if (!edgeRow && !edgeColumn)
        faults.Add("depot ", l.depotX, ",", l.depotZ, " turn ", l.depotTurn);
    if (!l.pieces.empty()) {
        const TextPiece& s = l.pieces[0];
        // The remainder of a negative number is negative in C++, so a full turn is added and
        // reduced again. Station 0 with depot 90 gives -9000, then 27000, which is refused; only 0
        // and 18000, along or against the depot, pass.
        const int turnGap = ((Hundredths(s.turn) - dt) % 36000 + 36000) % 36000;
        if (s.kind != "StraightFlat" || Hundredths(s.x) != dx || Hundredths(s.z) != dz ||
            Hundredths(s.y) != 30 || (turnGap != 0 && turnGap != 18000)) {
            faults.Add("station piece out of place");
        }
    }
    for (int i = 0; i < static_cast<int>(l.pieces.size()); ++i) {
        const TextPiece& p = l.pieces[i];
        const int y = Hundredths(p.y);
        if (!OnGrid(Hundredths(p.x)) || !OnGrid(Hundredths(p.z)))
            faults.Add("piece ", i, " off the grid");
        const bool exempted = std::find(exempt.begin(), exempt.end(), i) != exempt.end();
        // Allowed heights are 0.30, 1.30 and so on to 4.30: for 2.30, 230 - 30 is 200, a multiple
        // of 100.
        if (!exempted && (y < 30 || y > 430 || (y - 30) % 100 != 0))
            faults.Add("piece ", i, " at y ", p.y);
        if (!QuarterTurn(p.turn))
            faults.Add("piece ", i, " turned ", p.turn);
    }
    CheckCrossings(l, faults);
    CheckIndexList(l.locked, l.pieces.size(), "locked", faults);
    if (!l.spawn.empty())
        faults.Add("spawn pieces listed");
    // The bounds are inclusive, and one item can add several faults, since each rule is tested on
    // its own.
    for (const TextScenery& s : l.scenery) {
        const int x = Hundredths(s.x), z = Hundredths(s.z);
        if (Hundredths(s.y) != 0)
            faults.Add(s.kind, " above the ground");
        if (x < SCENERY_MIN_X || x > SCENERY_MAX_X || z < SCENERY_MIN_Z || z > SCENERY_MAX_Z) {
            faults.Add(s.kind, " at ", s.x, ",", s.z, " out of bounds");
        }
        if (s.kind == "TurnTunnel04")
            faults.Add("second-world tunnel");
        if (Hundredths(s.turn) != 0)
            faults.Add(s.kind, " turned ", s.turn);
    }
    return faults.list;
}

// `base` may be null, which skips the comparison with the default layout. Most mismatches are only
// noted, so one call can report many of them.
std::vector<std::string> LayoutFaults(const LayoutFacts& f, const TextLevel& l,
                                      const TextLevel* base) {
    // Pieces whose place the facts state outright may stand at heights off the usual steps, so
    // they are passed as exempt.
    std::vector<int> fixedIndices;
    for (const auto& fixed : f.fixedPieces)
        fixedIndices.push_back(fixed.index);
    std::vector<std::string> domain = DomainFaults(l, fixedIndices);
    Faults faults(l);
    faults.list = domain;
    // The facts give the depot in whole units and degrees, hence the factor of 100.
    if (Hundredths(l.depotX) != f.depotX * 100 || Hundredths(l.depotZ) != f.depotZ * 100 ||
        Hundredths(l.depotTurn) != f.depotTurn * 100) {
        faults.Add("depot differs from the facts");
    }
    // Unequal turns are read as the station facing the other way. That is enough here because
    // DomainFaults already reports a gap other than 0 or 180 degrees.
    if (!l.pieces.empty() &&
        (Hundredths(l.pieces[0].turn) != Hundredths(l.depotTurn)) != f.stationOpposite) {
        faults.Add("station turn differs from the facts");
    }
    if (l.budget != f.budget)
        faults.Add("budget ", l.budget);
    if (l.levelType != f.levelType)
        faults.Add("level type '", l.levelType, "'");
    if (static_cast<int>(l.pieces.size()) != f.pieces)
        faults.Add(l.pieces.size(), " pieces");
    if (static_cast<int>(l.scenery.size()) != f.scenery)
        faults.Add(l.scenery.size(), " scenery items");
    if (l.sceneryTurns != f.sceneryTurns)
        faults.Add("scenery turns stored: ", l.sceneryTurns);
    // With a stated list the indices must match exactly; without one only their number is
    // compared.
    if (f.locked ? l.locked != *f.locked : static_cast<int>(l.locked.size()) != f.lockedCount) {
        faults.Add("locked pieces differ from the facts");
    }
    // Crossings: how many, each pair side by side, which piece first.
    int crossings = 0, lowerFirst = 0;
    for (const auto& [cell, list] : ByCell(l)) {
        if (list.size() != 2)
            continue;
        ++crossings;
        // The two pieces of a crossing must follow each other in the level's list: 7 and 8 pass, 7
        // and 9 do not.
        if (list[1] != list[0] + 1)
            faults.Add("crossing pieces ", list[0], " and ", list[1], " apart");
        // The comparison adds 1 when the piece listed first is the lower one.
        lowerFirst += l.pieces[list[0]].y < l.pieces[list[1]].y;
    }
    if (crossings != f.crossings)
        faults.Add(crossings, " crossings");
    if (lowerFirst != f.lowerFirst)
        faults.Add(lowerFirst, " crossings list the lower piece first");
    // Kept in hundredths like the fact it is compared with, and divided only for the message: 430
    // prints as 4.3.
    int highest = 0;
    for (const TextPiece& p : l.pieces)
        highest = std::max(highest, Hundredths(p.y));
    if (highest != f.highest)
        faults.Add("highest piece at ", highest / 100.0);
    for (const auto& fixed : f.fixedPieces) {
        // The index comes from the facts, and at() throws if the level has no such piece.
        const TextPiece& p = l.pieces.at(fixed.index);
        if (p.kind != fixed.piece.kind || Hundredths(p.x) != Hundredths(fixed.piece.x) ||
            Hundredths(p.y) != Hundredths(fixed.piece.y) ||
            Hundredths(p.z) != Hundredths(fixed.piece.z) ||
            Hundredths(p.turn) != Hundredths(fixed.piece.turn)) {
            faults.Add("piece ", fixed.index, " differs from its stated place");
        }
    }
    // A pin states only the turn, in whole degrees; the place of the piece is not looked at here.
    for (const auto& [index, turn] : f.pins) {
        if (Hundredths(l.pieces.at(index).turn) != turn * 100)
            faults.Add("piece ", index, " turn differs");
    }
    // One item listed twice, at its stated place; no other two items share a place.
    if (!f.sceneryFrom) {
        // Holds one entry for each pair that shares a place, not for each item. Three items on one
        // spot make three pairs, so they cannot pass for the single stated duplicate.
        std::vector<const TextScenery*> twice;
        for (std::size_t a = 0; a < l.scenery.size(); ++a) {
            for (std::size_t b = a + 1; b < l.scenery.size(); ++b) {
                if (Hundredths(l.scenery[a].x) == Hundredths(l.scenery[b].x) &&
                    Hundredths(l.scenery[a].z) == Hundredths(l.scenery[b].z)) {
                    twice.push_back(&l.scenery[a]);
                    if (l.scenery[a].kind != l.scenery[b].kind)
                        faults.Add("two kinds share a place");
                }
            }
        }
        const bool wanted = !f.duplicateTree.empty();
        if (twice.size() != (wanted ? 1u : 0u))
            faults.Add(twice.size(), " items listed twice");
        if (wanted && twice.size() == 1) {
            if (twice[0]->kind != f.duplicateTree)
                faults.Add("the item listed twice is ", twice[0]->kind);
            // The place is compared only when the facts give one; otherwise the kind alone
            // decides.
            if (f.duplicateAt && (Hundredths(twice[0]->x) != Hundredths(f.duplicateAt->first) ||
                                  Hundredths(twice[0]->z) != Hundredths(f.duplicateAt->second))) {
                faults.Add("the item listed twice stands elsewhere");
            }
        }
    }
    // Tunnels cover a piece of their shape on the ground.
    const auto cells = ByCell(l);
    for (const TextScenery& s : l.scenery) {
        if (s.kind.find("Tunnel") == std::string::npos)
            continue;
        // The name must begin with this word. Any other tunnel is taken as a straight one and
        // needs a flat straight piece below it.
        const bool turnTunnel = s.kind.rfind("TurnTunnel", 0) == 0;
        bool covers = false;
        for (const auto& [cell, list] : cells) {
            // Cells are 2 units apart, so a distance below 1 on both axes means the tunnel stands
            // within that cell: x 1.4 is 0.6 from the cell at 2. A crossing never counts as
            // covered, since the cell must hold exactly one piece.
            const double gx = s.x - cell.first / 100.0, gz = s.z - cell.second / 100.0;
            covers =
                covers || (std::fabs(gx) < 1 && std::fabs(gz) < 1 && list.size() == 1 &&
                           Hundredths(l.pieces[list[0]].y) == 30 &&
                           l.pieces[list[0]].kind == (turnTunnel ? "TurnFlat" : "StraightFlat"));
        }
        if (!covers)
            faults.Add(s.kind, " at ", s.x, ",", s.z, " covers no piece");
    }
    if (base) {
        bool samePieces = base->pieces.size() == l.pieces.size();
        // The loop ends after the first piece that differs in kind or place, so turns are compared
        // only up to that piece.
        for (std::size_t i = 0; samePieces && i < l.pieces.size(); ++i) {
            const TextPiece& a = l.pieces[i];
            const TextPiece& b = base->pieces[i];
            samePieces = a.kind == b.kind && Hundredths(a.x) == Hundredths(b.x) &&
                         Hundredths(a.y) == Hundredths(b.y) && Hundredths(a.z) == Hundredths(b.z);
            const bool pinned = f.pins.count(static_cast<int>(i)) > 0;
            // A crossing must stay square, so pinning one piece's turn can force the next piece in
            // the same cell to turn too. With piece 5 pinned, piece 6 is excused if it shares the
            // cell.
            const bool lowerOfPinned = i > 0 && f.pins.count(static_cast<int>(i) - 1) &&
                                       CellOf(a) == CellOf(l.pieces[i - 1]);
            if (!pinned && !lowerOfPinned && Hundredths(a.turn) != Hundredths(b.turn)) {
                faults.Add("piece ", i, " turned unlike the default layout");
            }
        }
        if (!samePieces)
            faults.Add("pieces differ from the default layout");
        // Order counts here, as items are compared index by index. Height and turn are left out of
        // the comparison.
        bool sameScenery = base->scenery.size() == l.scenery.size();
        for (std::size_t i = 0; sameScenery && i < l.scenery.size(); ++i) {
            sameScenery = l.scenery[i].kind == base->scenery[i].kind &&
                          Hundredths(l.scenery[i].x) == Hundredths(base->scenery[i].x) &&
                          Hundredths(l.scenery[i].z) == Hundredths(base->scenery[i].z);
        }
        if (!sameScenery)
            faults.Add("scenery differs from the default layout");
    }
    return faults.list;
}

namespace {

// Ground points along a piece's path between its two ends: a straight line,
// or a quarter circle round the cell corner the two ends share.
std::vector<std::pair<double, double>> PathPoints(const TextPiece& p) {
    using namespace leveldesign;
    const Cell cell{Hundredths(p.x), Hundredths(p.z)};
    const Shape shape = ShapeOf(p.kind);
    const auto ends = EndsOf(shape, cell, Hundredths(p.y), QuartersOf(p.turn));
    const double ax = ends[0].point.x / 100.0, az = ends[0].point.z / 100.0;
    const double bx = ends[1].point.x / 100.0, bz = ends[1].point.z / 100.0;
    std::vector<std::pair<double, double>> points;
    // Seventeen points, with both ends included.
    for (int k = 0; k <= 16; ++k) {
        const double t = k / 16.0;
        if (!shape.turn) {
            points.push_back({ax + (bx - ax) * t, az + (bz - az) * t});
            continue;
        }
        // The two ends added together less the cell's centre give the shared corner: centre 0,0
        // with ends 1,0 and 0,1 gives 1,1. The arc leaves the first end at t = 0, reaches the
        // second at t = 1 and passes about 0.29,0.29 halfway.
        const double kx = ax + bx - cell.x / 100.0, kz = az + bz - cell.z / 100.0;
        const double c = std::cos(t * std::numbers::pi / 2), s = std::sin(t * std::numbers::pi / 2);
        points.push_back({kx + (ax - kx) * c + (bx - kx) * s, kz + (az - kz) * c + (bz - kz) * s});
    }
    return points;
}

}  // namespace

// Expects a search result for this same level, as its circuit flags are matched to the pieces by
// index. Extra pieces are measured from where the level lists them, circuit pieces along their
// solved path.
std::vector<std::string> TrackClearanceFaults(const TextLevel& l,
                                              const leveldesign::SearchResult& proof) {
    Faults faults(l);
    const TextLevel solved = leveldesign::Apply(l, proof.best);
    std::vector<std::pair<double, double>> path;
    for (std::size_t i = 0; i < solved.pieces.size(); ++i) {
        // A piece beyond the end of the flags is not on the circuit, and the scenery loop below
        // treats it as extra in the same way.
        if (i < proof.onCircuit.size() && proof.onCircuit[i]) {
            for (const auto& point : PathPoints(solved.pieces[i]))
                path.push_back(point);
        }
    }
    for (const TextScenery& s : l.scenery) {
        // Tunnels are meant to stand over the track, so distance says nothing about them;
        // LayoutFaults checks what they cover.
        if (s.kind.find("Tunnel") != std::string::npos)
            continue;
        for (std::size_t i = 0; i < l.pieces.size(); ++i) {
            const TextPiece& p = l.pieces[i];
            const bool extra = i >= proof.onCircuit.size() || !proof.onCircuit[i];
            // There is no break here, so an item near two extra pieces is reported for both.
            if (extra && std::hypot(s.x - p.x, s.z - p.z) < EXTRA_CLEARANCE) {
                faults.Add(s.kind, " at ", s.x, ",", s.z, " stands by extra piece ", i);
            }
        }
        // Neighbouring path points lie close together, so the first hit ends the search and the
        // item is reported once.
        for (const auto& [x, z] : path) {
            if (std::hypot(s.x - x, s.z - z) < PATH_CLEARANCE) {
                faults.Add(s.kind, " at ", s.x, ",", s.z, " stands on the circuit");
                break;
            }
        }
    }
    return faults.list;
}

}  // namespace loopvard::test
