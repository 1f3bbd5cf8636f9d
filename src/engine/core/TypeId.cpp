/*
 * Numbers types from 1 up and grows the match table when a pair is new. Its slot starts as
 * Unknown, and the returned reference holds only until the table grows again.
 */
#include "engine/core/TypeId.h"

#include <cstddef>

namespace engine::detail {

namespace {

int lastTypeId = 0;

}  // namespace

int NextTypeId() {
    return ++lastTypeId;
}

TypeMatch& GrowTypeMatches(int concreteType, int lookedUpType) {
    auto& rows = typeMatches;
    const auto row = static_cast<std::size_t>(concreteType);
    const auto column = static_cast<std::size_t>(lookedUpType);
    if (row >= rows.size()) {
        rows.resize(row + 1);
    }
    auto& matches = rows[row];
    if (column >= matches.size()) {
        matches.resize(column + 1, TypeMatch::Unknown);
    }
    return matches[column];
}

}  // namespace engine::detail
