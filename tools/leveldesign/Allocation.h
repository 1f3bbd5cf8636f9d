#pragma once

#include <map>
#include <string>
#include <vector>

namespace leveldesign {

// Splits column totals over rows so that every row gets exactly its size and
// every column exactly its total, each cell near its share of `affinity`.
// Rows with a weight above 1 stand for layouts that repeat (their cells count
// `weight` times towards the totals). Throws when the totals cannot be met.
std::vector<std::map<std::string, int>> Allocate(
    const std::vector<int>& rowSizes, const std::vector<int>& rowWeights,
    const std::map<std::string, int>& columnTotals,
    const std::vector<std::map<std::string, double>>& affinity);

}  // namespace leveldesign
