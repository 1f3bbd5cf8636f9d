/*
 * Works out a permutation of the piece list: each fact is matched to a piece by its cell in
 * hundredths, and the rest flow round the fixed places.
 */
#include "RowListOrder.h"

#include <algorithm>
#include <cmath>

namespace leveldesign {

namespace {

// Rounding to whole hundredths lets cells be compared as integers, free of floating-point noise.
int H(double v) {
    return static_cast<int>(std::lround(v * 100.0));
}

// The piece on a cell, the lower or the upper of its two.
int PieceOn(const std::vector<TextPiece>& pieces, int x, int z, bool lower) {
    int found = -1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (H(pieces[i].x) != x || H(pieces[i].z) != z)
            continue;
        if (found < 0 || (lower ? pieces[i].y < pieces[found].y : pieces[i].y > pieces[found].y)) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace

std::vector<int> StatedOrder(const RowFacts& facts, const std::vector<TextPiece>& pieces) {
    if (facts.listAt.empty())
        return {};
    const int count = static_cast<int>(pieces.size());
    int first = count;
    std::vector<int> named(count, -1);  // new index -> old piece
    std::vector<bool> taken(count, false);
    for (const RowFacts::ListAt& at : facts.listAt) {
        const int old = PieceOn(pieces, at.x, at.z, at.lower);
        // Two facts for one index or one piece leave no valid permutation, so the whole order is
        // given up.
        if (old < 0 || at.index >= count || named[at.index] >= 0 || taken[old])
            return {};
        named[at.index] = old;
        taken[old] = true;
        // With five pieces and piece 4 stated at index 2, first is 2 and the order comes out 0, 1,
        // 4, 2, 3.
        first = std::min({first, at.index, old});
    }
    std::vector<int> order;
    for (int i = 0; i < first; ++i)
        order.push_back(i);
    int next = first;
    for (int i = first; i < count; ++i) {
        if (named[i] >= 0) {
            order.push_back(named[i]);
            continue;
        }
        while (next < count && taken[next])
            ++next;
        order.push_back(next++);
    }
    return order;
}

}  // namespace leveldesign
