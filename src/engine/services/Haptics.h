#pragma once

#include <array>
#include <string_view>

namespace engine {

enum class HapticPattern { MediumImpact, HeavyImpact, Warning };
inline constexpr int kHapticPatternCount = 3;

std::string_view HapticPatternName(HapticPattern pattern);

// The phone's haptic feedback.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticPattern pattern) = 0;
};

class NullHaptics final : public Haptics {
public:
    void Play(HapticPattern) override {}
};

// Desktop form: a desktop cannot vibrate, so each pulse is logged and
// counted by pattern.
class LoggedHaptics final : public Haptics {
public:
    void Play(HapticPattern pattern) override;
    int count(HapticPattern pattern) const { return counts_[static_cast<int>(pattern)]; }
    int total() const;

private:
    std::array<int, kHapticPatternCount> counts_{};
};

}  // namespace engine
