/*
 * Redistributes taps by random draws in two phases, first folding while too many pieces are
 * tapped, then splitting while too few are; each move takes one tap and gives one, so the total
 * holds.
 */
#include "RowMisfits.h"

#include <algorithm>

namespace leveldesign {

namespace {

int Tapped(const std::vector<int>& taps) {
    return static_cast<int>(std::count_if(taps.begin(), taps.end(), [](int t) { return t > 0; }));
}

std::size_t Pick(const std::vector<std::size_t>& from, Rng& rng) {
    return from[static_cast<std::size_t>(rng.Below(static_cast<int>(from.size())))];
}

}  // namespace

// On false the taps may be left half moved, so the caller has to drop them.
bool SpreadTaps(std::vector<int>& taps, const std::vector<int>& room, std::pair<int, int> range,
                Rng& rng) {
    const std::size_t n = taps.size();
    while (Tapped(taps) > range.second) {
        // Fold the lightest tapped piece into the others that have room left.
        int lightest = 4;
        for (std::size_t u = 0; u < n; ++u) {
            if (taps[u] > 0)
                lightest = std::min(lightest, taps[u]);
        }
        std::vector<std::size_t> light;
        for (std::size_t u = 0; u < n; ++u) {
            if (taps[u] == lightest)
                light.push_back(u);
        }
        const std::size_t from = Pick(light, rng);
        // Only pieces already tapped receive, so each full fold lowers the count by one: with room
        // 3 and at most two tapped, 1, 3, 2 becomes 0, 3, 3.
        for (int t = taps[from]; t > 0; --t) {
            std::vector<std::size_t> open;
            for (std::size_t u = 0; u < n; ++u) {
                if (u != from && taps[u] > 0 && taps[u] < room[u])
                    open.push_back(u);
            }
            if (open.empty())
                return false;
            ++taps[Pick(open, rng)];
            --taps[from];
        }
    }
    while (Tapped(taps) < range.first) {
        // Split a tap off a piece that has several onto an untapped one.
        std::vector<std::size_t> heavy, untapped;
        for (std::size_t u = 0; u < n; ++u) {
            // A giver needs two taps or more, so it stays tapped and the count rises by one.
            if (taps[u] > 1)
                heavy.push_back(u);
            if (taps[u] == 0 && room[u] > 0)
                untapped.push_back(u);
        }
        if (heavy.empty() || untapped.empty())
            return false;
        --taps[Pick(heavy, rng)];
        ++taps[Pick(untapped, rng)];
    }
    return true;
}

}  // namespace leveldesign
