#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

int NextTypeId();

// Whether components of one concrete type are of a looked-up type: worked
// out once per pair with a dynamic_cast, then read from this table.
enum class TypeMatch : std::int8_t { Unknown, Yes, No };
// Rows by concrete type, columns by looked-up type.
inline std::vector<std::vector<TypeMatch>> typeMatches;
// Makes room for a pair not seen before.
TypeMatch& GrowTypeMatches(int concreteType, int lookedUpType);

inline TypeMatch& TypeMatchSlot(int concreteType, int lookedUpType) {
    const auto row = static_cast<std::size_t>(concreteType);
    const auto column = static_cast<std::size_t>(lookedUpType);
    if (row < typeMatches.size() && column < typeMatches[row].size()) {
        return typeMatches[row][column];
    }
    return GrowTypeMatches(concreteType, lookedUpType);
}

}  // namespace detail

// A small number for each type, handed out on first use and fixed for the run.
template <class T>
int TypeIdOf() {
    static const int id = detail::NextTypeId();
    return id;
}

}  // namespace engine
