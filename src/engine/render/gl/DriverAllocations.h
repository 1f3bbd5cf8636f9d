#pragma once

// SDL's video start-up (D-Bus, X11) and the GL driver keep allocations for
// the life of the process that are not ours to free. In sanitizer builds the
// leak checker is told to ignore what is allocated while one of these
// guards lives, so that our own leaks still fail the tests.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace engine::gl {
using DriverAllocations = __lsan::ScopedDisabler;
}  // namespace engine::gl
#else
namespace engine::gl {
// A user-provided constructor keeps the unused-variable warning quiet.
struct DriverAllocations {
    DriverAllocations() {}
};
}  // namespace engine::gl
#endif
