/*
 * Numbers objects atomically from 1 and clears the shared life flag on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<detail::Life>()) {}

Object::~Object() {
    life_->alive = false;
}

}  // namespace engine
