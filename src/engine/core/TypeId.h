#pragma once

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
TypeMatch& TypeMatchSlot(int concreteType, int lookedUpType);

}  // namespace detail

// A small number for each type, handed out on first use and fixed for the run.
template <class T>
int TypeIdOf() {
    static const int id = detail::NextTypeId();
    return id;
}

}  // namespace engine
