/*
 * Tabulates the heights by repeated float addition in the constructor, then answers a raise count
 * from the table's repeating part, or by stepping when the second wrap does not fit in the table.
 */
#include "ride/RaisedHeights.h"

namespace loopvard {

RaisedHeights::RaisedHeights(float start, float top, float floor)
    : start_(start), top_(top), floor_(floor) {
    // Stored up to the second wrap: the values after the first one repeat.
    float h = start;
    heights_[0] = h;
    bool wrapped = false;
    for (int i = 1; i < MAX_HEIGHTS; ++i) {
        h += 1.0f;
        if (h > top) {
            h = floor;
            if (wrapped) {
                count_ = i;
                return;
            }
            wrapped = true;
            cycleBegin_ = i;
        }
        heights_[static_cast<std::size_t>(i)] = h;
    }
}

float RaisedHeights::After(int raises) const {
    if (raises <= 0) {
        return start_;
    }
    if (count_ == 0) {
        return StepByStep(raises);
    }
    if (raises < count_) {
        return heights_[static_cast<std::size_t>(raises)];
    }
    // With start 0, top 3 and floor 0, cycleBegin_ is 4 and count_ is 8, so 9 raises read entry 4
    // + 5 % 4 = 5, which holds 1.
    const int cycle = count_ - cycleBegin_;
    return heights_[static_cast<std::size_t>(cycleBegin_ + (raises - cycleBegin_) % cycle)];
}

float RaisedHeights::StepByStep(int raises) const {
    float h = start_;
    for (int r = 0; r < raises; ++r) {
        h += 1.0f;
        if (h > top_) {
            h = floor_;
        }
    }
    return h;
}

}  // namespace loopvard
