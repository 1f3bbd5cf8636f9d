#pragma once

#include <cstddef>

namespace loopvard::test {

// Calls of operator new (every form) since the program started. This test
// binary replaces the global operator new to count them.
std::size_t AllocationCount();

}  // namespace loopvard::test
