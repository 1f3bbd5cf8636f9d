#pragma once

#include <cstdint>

namespace engine::detail {

// A number never handed out before, for ids and revisions of GPU resources.
std::uint64_t NextRevision();

}  // namespace engine::detail
