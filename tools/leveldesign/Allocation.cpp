/*
 * Turns wished-for proportions into whole counts whose row and column sums are both exact. It
 * first fits fractional shares to the sums, then rounds each row so that row sizes hold, and last
 * repairs the columns by swapping single units inside rows, which leaves the row sizes alone.
 * Totals that do not match, or columns that cannot be repaired, end in an exception.
 */
#include "Allocation.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace leveldesign {

namespace {

// Largest-remainder rounding of one row to `size`.
std::map<std::string, int> RoundRow(const std::map<std::string, double>& share, int size) {
    std::map<std::string, int> row;
    int used = 0;
    for (const auto& [kind, value] : share) {
        row[kind] = static_cast<int>(std::floor(value));
        used += row[kind];
    }
    // Hands out the units lost by rounding down, each to the kind furthest below its share. Shares
    // of 1.6 and 1.4 with size 3 start as 1 and 1, and the gap of 0.6 wins, giving 2 and 1. On a
    // tie the first kind in map order wins.
    while (used < size) {
        std::string pick;
        double bestGap = -1e18;
        for (const auto& [kind, value] : share) {
            const double gap = value - row[kind];
            if (gap > bestGap) {
                bestGap = gap;
                pick = kind;
            }
        }
        ++row[pick];
        ++used;
    }
    return row;
}

}  // namespace

std::vector<std::map<std::string, int>> Allocate(
    const std::vector<int>& rowSizes, const std::vector<int>& rowWeights,
    const std::map<std::string, int>& columnTotals,
    const std::vector<std::map<std::string, double>>& affinity) {
    const std::size_t rows = rowSizes.size();
    long want = 0, have = 0;
    for (std::size_t r = 0; r < rows; ++r) want += static_cast<long>(rowSizes[r]) * rowWeights[r];
    for (const auto& [kind, total] : columnTotals) have += total;
    // Both sums must agree, or no table could satisfy rows and columns together.
    if (want != have) {
        throw std::runtime_error(std::string("allocation: the rows hold ") + std::to_string(want) +
                                 " but the totals are " + std::to_string(have));
    }
    // Fit the affinities to the row and column sums (iterative proportional fitting).
    std::vector<std::map<std::string, double>> share(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        for (const auto& [kind, total] : columnTotals) {
            auto it = affinity[r].find(kind);
            // A kind without an affinity counts as 1. The tiny addition keeps a zero affinity from
            // making a sum zero, which the row step divides by.
            share[r][kind] = (it == affinity[r].end() ? 1.0 : it->second) + 1e-9;
        }
    }
    for (int pass = 0; pass < 200; ++pass) {
        for (std::size_t r = 0; r < rows; ++r) {
            double sum = 0;
            for (auto& [kind, v] : share[r]) sum += v;
            for (auto& [kind, v] : share[r]) v *= rowSizes[r] / sum;
        }
        for (const auto& [kind, total] : columnTotals) {
            double sum = 0;
            for (std::size_t r = 0; r < rows; ++r) sum += share[r][kind] * rowWeights[r];
            if (sum <= 0) continue;
            for (std::size_t r = 0; r < rows; ++r) share[r][kind] *= total / sum;
        }
    }
    // Round each row alone, then settle the columns by swapping one unit at a
    // time in the single row where the swap strays least from the shares.
    std::vector<std::map<std::string, int>> result(rows);
    std::map<std::string, int> deviation;
    for (const auto& [kind, total] : columnTotals) deviation[kind] = -total;
    for (std::size_t r = 0; r < rows; ++r) {
        result[r] = RoundRow(share[r], rowSizes[r]);
        for (const auto& [kind, n] : result[r]) deviation[kind] += n * rowWeights[r];
    }
    // Deviations add up to zero, so a column above its total implies another below. Each swap
    // brings both one unit nearer, so the loop ends.
    for (;;) {
        std::string over, under;
        for (const auto& [kind, d] : deviation) {
            if (d > 0 && over.empty()) over = kind;
            if (d < 0 && under.empty()) under = kind;
        }
        if (over.empty() && under.empty()) return result;
        if (over.empty() || under.empty()) break;
        std::size_t pick = rows;
        double best = -1e18;
        for (std::size_t r = 0; r < rows; ++r) {
            // Only rows of weight 1 take swaps, as a heavier row would shift a column by several
            // units at once. A count of 0 cannot be lowered.
            if (rowWeights[r] != 1 || result[r][over] == 0) continue;
            // Favours a row that has too much of one kind and too little of the other: 3 against a
            // share of 2.4 and 1 against 1.6 give 0.6 + 0.6 = 1.2.
            const double gain = (result[r][over] - share[r][over]) - (result[r][under] - share[r][under]);
            if (gain > best) {
                best = gain;
                pick = r;
            }
        }
        if (pick == rows) break;
        --result[pick][over];
        ++result[pick][under];
        --deviation[over];
        ++deviation[under];
    }
    throw std::runtime_error("allocation: cannot meet the totals");
}

}  // namespace leveldesign
