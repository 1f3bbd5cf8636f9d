/*
 * Renumbers a level's pieces so that the circuit is listed in travel order. The level is put into
 * its solved pose with the proof's best solution, WalkFromExit follows the joined ends from the
 * station, and the resulting order is applied to the pieces and to the index lists. Every early
 * return comes before the first write, so a level is either relisted completely or left untouched.
 */
#include "ExitListing.h"

#include <algorithm>
#include <array>
#include <vector>

namespace leveldesign {

namespace {

Cell CellOfPiece(const TextPiece& p) {
    return {Hundredths(p.x), Hundredths(p.z)};
}

// The pieces the completion test enters from the station's exit, in order,
// until it is back on the station; empty when the circuit does not close.
std::vector<int> WalkFromExit(const TextLevel& solved) {
    std::vector<std::array<End, 2>> ends;
    for (const TextPiece& p : solved.pieces) {
        ends.push_back(
            EndsOf(ShapeOf(p.kind), CellOfPiece(p), Hundredths(p.y), QuartersOf(p.turn)));
    }
    std::vector<int> visited;
    int current = 0;
    Point at = ends[0][1].point;
    // The limit on hops ends a walk that gets caught in a loop which never returns to the station.
    for (int hop = 1; hop <= 101; ++hop) {
        int next = -1;
        Point exit;
        for (int i = 0; i < static_cast<int>(ends.size()) && next < 0; ++i) {
            for (int e = 0; e < 2 && i != current; ++e) {
                if (Meets(ends[i][e].point, at)) {
                    next = i;
                    // A piece is left by the end opposite the one it was entered by.
                    exit = ends[i][1 - e].point;
                    break;
                }
            }
        }
        if (next < 0)
            return {};
        if (hop != 1 && next == 0)
            return visited;
        visited.push_back(next);
        current = next;
        at = exit;
    }
    return {};
}

}  // namespace

void ListFromExit(TextLevel& level, const SearchResult& proof) {
    if (level.pieces.empty())
        return;
    const std::vector<int> walk = WalkFromExit(Apply(level, proof.best));
    if (walk.empty())
        return;
    const int n = static_cast<int>(level.pieces.size());
    std::vector<bool> onCircuit(n, false);
    onCircuit[0] = true;
    for (int i : walk)
        onCircuit[i] = true;
    // The circuit must fill indices 0 to head - 1. With circuit pieces 0, 1, 2 and 4, head is 4
    // and index 3 is off the circuit, so nothing is changed.
    const int head = static_cast<int>(std::count(onCircuit.begin(), onCircuit.end(), true));
    for (int i = 0; i < head; ++i) {
        if (!onCircuit[i])
            return;
    }
    std::vector<int> order{0};
    std::vector<bool> listed(n, false);
    listed[0] = true;
    for (int i : walk) {
        if (listed[i])
            continue;
        int partner = -1;
        for (int j = 1; j < head; ++j) {
            if (j != i && CellOfPiece(level.pieces[j]) == CellOfPiece(level.pieces[i]))
                partner = j;
        }
        // The lower index goes first, whichever piece the walk meets first. If the walk is 5, 1,
        // 3, 2, 4 and pieces 3 and 5 share a cell, the order becomes 0, 3, 5, 1, 2, 4.
        const int first = partner < 0 ? i : std::min(i, partner);
        order.push_back(first);
        listed[first] = true;
        if (partner >= 0) {
            order.push_back(std::max(i, partner));
            listed[std::max(i, partner)] = true;
        }
    }
    for (int i = head; i < n; ++i)
        order.push_back(i);
    // Three pieces in one cell would list a partner twice, and the length shows it.
    if (static_cast<int>(order.size()) != n)
        return;
    std::vector<int> newIndex(n);
    std::vector<TextPiece> pieces;
    for (int k = 0; k < n; ++k) {
        newIndex[order[k]] = k;
        pieces.push_back(level.pieces[order[k]]);
    }
    level.pieces = pieces;
    for (std::vector<std::int32_t>* list : {&level.locked, &level.spawn}) {
        // Both lists hold piece indices. In the order above, 2 and 5 become 4 and 2, so the list
        // is sorted again afterwards.
        for (std::int32_t& i : *list)
            i = newIndex[i];
        std::sort(list->begin(), list->end());
    }
}

}  // namespace leveldesign
