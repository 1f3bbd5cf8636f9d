#pragma once

#include <array>

namespace loopvard {

// The heights a piece passes through when raised one level at a time from
// `start`, wrapping from above `top` back to `floor`: the same float values
// as raising it step by step, looked up at once for any number of raises.
class RaisedHeights {
public:
    RaisedHeights() = default;
    RaisedHeights(float start, float top, float floor);

    float After(int raises) const;

private:
    static constexpr int MAX_HEIGHTS = 32;

    float StepByStep(int raises) const;

    float start_ = 0.0f;
    float top_ = 0.0f;
    float floor_ = 0.0f;
    std::array<float, MAX_HEIGHTS> heights_{};
    int count_ = 0;  // 0: too many to hold, raised step by step
    int cycleBegin_ = 0;
};

}  // namespace loopvard
