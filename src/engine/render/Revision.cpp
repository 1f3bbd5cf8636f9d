/*
 * Hands out increasing numbers from one atomic counter; 0 is never the first.
 */
#include "engine/render/Revision.h"

#include <atomic>

namespace engine::detail {

std::uint64_t NextRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail
