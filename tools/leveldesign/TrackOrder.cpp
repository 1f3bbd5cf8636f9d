#include "TrackOrder.h"

#include <algorithm>

namespace leveldesign {

namespace {

bool LockedIn(const LayoutRules& r, int i) {
    return std::find(r.locked.begin(), r.locked.end(), i) != r.locked.end();
}

// Whether a unit may stand at `pos`: a stated turn of a locked piece must be
// its solved pose, that of a free piece must not be.
bool PinsHold(const std::vector<TrackSlot>& slots, const std::vector<int>& unit, int pos,
              const std::vector<LayoutRules>& layouts) {
    for (const LayoutRules& r : layouts) {
        auto pin = r.facts->pins.find(pos);
        if (pin == r.facts->pins.end())
            continue;
        if (!slots[unit[0]].circuit || slots[unit[0]].lower)
            return false;
        const int moves = Moves(QuartersOf(pin->second), slots[unit[0]].piece.quarters,
                                Symmetric(slots, unit[0]));
        if (LockedIn(r, pos) ? moves != 0 : moves == 0)
            return false;
    }
    return true;
}

}  // namespace

// A flat straight (or a crossing of two) looks the same after a half turn.
bool Symmetric(const std::vector<TrackSlot>& slots, int top) {
    const Shape s = slots[top].piece.shape;
    if (s.turn || s.rise != 0)
        return false;
    const int p = slots[top].partner;
    return p < 0 || (!slots[p].piece.shape.turn && slots[p].piece.shape.rise == 0);
}

// Moves that carry a unit from `start` to `solved` quarters (each move is -90).
int Moves(int start, int solved, bool symmetric) {
    const int r = ((start - solved) % 4 + 4) % 4;
    return symmetric ? r % 2 : r;
}

int MostMoves(const std::vector<TrackSlot>& slots, int top) {
    return Symmetric(slots, top) ? 1 : 3;
}

// Circuit pieces in travel order, each crossing's pair together: the upper
// piece first, or the lower one for the first `lowerFirst` crossings.
std::vector<TrackSlot> Order(const std::vector<WalkPiece>& walk, int lowerFirst) {
    std::vector<TrackSlot> out;
    int crossing = 0;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const int other = walk[i].crossedBy;
        if (other > static_cast<int>(i))
            continue;  // listed with its second pass
        if (other < 0) {
            out.push_back({walk[i], true, false, -1, false});
            continue;
        }
        const bool iUpper = walk[i].origin > walk[other].origin;
        const int upper = iUpper ? static_cast<int>(i) : other;
        const int lower = iUpper ? other : static_cast<int>(i);
        const bool lowFirst = crossing++ < lowerFirst;
        const int a = lowFirst ? lower : upper;
        const int b = lowFirst ? upper : lower;
        const int at = static_cast<int>(out.size());
        out.push_back({walk[a], true, false, at + 1, a == lower});
        out.push_back({walk[b], true, false, at, b == lower});
    }
    return out;
}

// Puts circuit pieces at the indices the facts name and the rest in travel
// order, extras last; fixed pieces keep their stated index.
bool Arrange(std::vector<TrackSlot>& slots, const std::set<int>& required,
             const std::vector<LayoutRules>& layouts, Rng& rng) {
    const int count = static_cast<int>(slots.size());
    std::vector<int> at(count, -1);  // final index -> current index
    at[0] = 0;
    std::vector<std::vector<int>> units, extras;
    for (int i = 1; i < count; ++i) {
        if (slots[i].fixed) {
            at[i] = i;
        } else if (!slots[i].circuit) {
            extras.push_back({i});
        } else if (slots[i].partner < 0) {
            units.push_back({i});
        } else if (slots[i].partner > i) {
            units.push_back({i, slots[i].partner});
        }
    }
    auto fits = [&](const std::vector<int>& u, int pos) {
        if (pos + static_cast<int>(u.size()) > count)
            return false;
        for (std::size_t k = 0; k < u.size(); ++k) {
            if (at[pos + k] >= 0)
                return false;
            if (k > 0 && required.count(pos + static_cast<int>(k)))
                return false;
        }
        if (required.count(pos) && (!slots[u[0]].circuit || slots[u[0]].lower))
            return false;
        return PinsHold(slots, u, pos, layouts);
    };
    // Named places take flat straights first, which leaves the pieces that
    // need more turns where the player moves them.
    std::vector<std::vector<int>> order = units;
    rng.Shuffle(order);
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return Symmetric(slots, a[0]) && !Symmetric(slots, b[0]);
    });
    std::set<std::vector<int>> placedUnits;
    for (int pos : required) {
        if (pos <= 0 || pos >= count || at[pos] >= 0)
            return false;
        bool placed = false;
        for (const auto& u : order) {
            if (placedUnits.count(u) || !fits(u, pos))
                continue;
            for (std::size_t k = 0; k < u.size(); ++k)
                at[pos + k] = u[k];
            placedUnits.insert(u);
            placed = true;
            break;
        }
        if (!placed)
            return false;
    }
    std::vector<std::vector<int>> rest;
    for (const auto& u : units) {
        if (!placedUnits.count(u))
            rest.push_back(u);
    }
    for (const auto& u : extras)
        rest.push_back(u);
    for (const auto& u : rest) {
        bool placed = false;
        for (int pos = 1; pos < count && !placed; ++pos) {
            if (!required.count(pos) && fits(u, pos)) {
                for (std::size_t k = 0; k < u.size(); ++k)
                    at[pos + k] = u[k];
                placed = true;
            }
        }
        if (!placed)
            return false;
    }
    std::vector<TrackSlot> out;
    std::vector<int> index(count, -1);
    for (int i = 0; i < count; ++i) {
        out.push_back(slots[at[i]]);
        index[at[i]] = i;
    }
    for (TrackSlot& s : out) {
        if (s.partner >= 0)
            s.partner = index[s.partner];
    }
    slots = out;
    return true;
}

bool Lockable(const std::vector<TrackSlot>& slots, int i) {
    return i > 0 && i < static_cast<int>(slots.size()) && slots[i].circuit && !slots[i].lower;
}

}  // namespace leveldesign
