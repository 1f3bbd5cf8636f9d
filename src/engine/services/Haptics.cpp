/*
 * Gives the haptic patterns printable names and keeps one play count for each, indexed by the
 * enum's value.
 */
#include "engine/services/Haptics.h"

#include <numeric>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::string_view HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::MediumImpact:
            return "medium impact";
        case HapticPattern::HeavyImpact:
            return "heavy impact";
        case HapticPattern::Warning:
            return "warning";
    }
    return "unknown";
}

void LoggedHaptics::Play(HapticPattern pattern) {
    // The enum's value is the array index, so a new pattern needs kHapticPatternCount raised with
    // it.
    ++counts_[static_cast<int>(pattern)];
}

int LoggedHaptics::total() const {
    return std::accumulate(counts_.begin(), counts_.end(), 0);
}

}  // namespace engine
