/*
 * Samples a track by finding the two keys around a time; the keys must be in ascending time order.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {

std::array<float, 4> AnimationTrack::Sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        if (time <= b.time) {
            const Keyframe& a = keys[i - 1];
            const float span = b.time - a.time;
            // Between 10 at 1 s and 20 at 3 s, time 1.5 gives t = 0.25 and so 12.5.
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            std::array<float, 4> out{};
            for (std::size_t k = 0; k < 4; ++k) {
                out[k] = a.value[k] + (b.value[k] - a.value[k]) * t;
            }
            return out;
        }
    }
    return keys.back().value;
}

}  // namespace engine
