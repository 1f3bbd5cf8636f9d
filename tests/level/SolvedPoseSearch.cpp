/*
 * Searches for turns and lifts that join a level's pieces into a closed circuit through piece 0,
 * the station. FindSolvedPose first groups pieces that share a cell and works out how each group
 * may move, then Search::Walk extends the track joint by joint from one station end until it
 * reaches the other. Choices are kept per group and undone when a branch fails. The pose found is
 * finally turned into yaws and heights, and its joints are measured again.
 */
#include "level/SolvedPoseSearch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "level/PieceGeometry.h"

namespace loopvard::test {

namespace {

using engine::Vector3;

// Largest gap at which two ends count as joined; also used to decide that two pieces stand in the
// same cell.
constexpr float JOINT = 0.05f;

// Pieces stacked in one cell, which turn and lift as one. Lifts are whole units relative to the
// level's given heights, and the default range of 0 to 0 means no lift.
struct Group {
    std::vector<int> pieces;  // upper piece first
    bool fixed = false;
    int minLift = 0;
    int maxLift = 0;
};

// State of one search. Walk changes pose, used and circuit together and restores them together, so
// they always describe the current branch. The level is held by reference and must outlive the
// search.
struct Search {
    const GameLevelData& level;
    SearchOptions options;
    std::vector<const PieceKind*> kinds;
    std::vector<int> groupOf;
    std::vector<Group> groups;
    // Chosen pose per group: quarter turns and lift; -1 turns = not chosen yet.
    std::vector<std::array<int, 2>> pose;
    std::vector<bool> used;
    std::vector<int> circuit;
    long nodes = 0;

    // World position of one end of a piece: end 0 is the first control point, any other the last.
    // p holds quarter turns of -90 degrees and the lift, both counted from the level's given pose.
    Vector3 End(int piece, int end, const std::array<int, 2>& p) const {
        const Vector3 at = level.trackCoordinates[static_cast<std::size_t>(piece)];
        const float yaw = level.trackRotations[static_cast<std::size_t>(piece)] -
                          90.0f * static_cast<float>(p[0]);
        const Vector3 origin{at.x, at.y + static_cast<float>(p[1]), at.z};
        return PlacePiecePoint(
            kinds[static_cast<std::size_t>(piece)]->controlPoints[end == 0 ? 0 : 3], origin, yaw);
    }

    // Depth-first step: tries each unused piece that can join the open end, then goes on from that
    // piece's other end. On success everything chosen stays in place for the caller to read; on
    // failure it is all as before the call.
    bool Walk(Vector3 open, Vector3 target) {
        // The count runs over the whole search, not per branch. Once it passes the budget each
        // further call fails at once, so a failed search can also mean that it gave up.
        if (++nodes > options.nodeBudget) {
            return false;
        }
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (used[i] || kinds[i] == nullptr) {
                continue;
            }
            const Vector3 at = level.trackCoordinates[i];
            // An end lies on a cell edge, one unit from its piece's centre.
            if (std::abs(std::hypot(at.x - open.x, at.z - open.z) - 1.0f) > 0.1f) {
                continue;
            }
            const int g = groupOf[i];
            const bool chosen = pose[static_cast<std::size_t>(g)][0] >= 0;
            const Group& group = groups[static_cast<std::size_t>(g)];
            // A group that is fixed or already posed gets one pass; others try all four quarter
            // turns.
            const int turns = chosen || group.fixed ? 1 : 4;
            for (int q = 0; q < turns; ++q) {
                for (int lift = group.minLift; lift <= group.maxLift; ++lift) {
                    std::array<int, 2> p =
                        chosen ? pose[static_cast<std::size_t>(g)] : std::array<int, 2>{q, lift};
                    // A chosen pose already includes its lift, so further lifts would only repeat
                    // the same attempt.
                    if (chosen && lift != group.minLift) {
                        break;
                    }
                    // A piece can be entered from either end, and the track then leaves by the
                    // other.
                    for (int end = 0; end < 2; ++end) {
                        if (Vector3::Distance(End(static_cast<int>(i), end, p), open) >= JOINT) {
                            continue;
                        }
                        const Vector3 next = End(static_cast<int>(i), 1 - end, p);
                        // The old pose is saved rather than reset to -1, because an earlier piece
                        // of the same stack may have set it and still depends on it.
                        const auto saved = pose[static_cast<std::size_t>(g)];
                        pose[static_cast<std::size_t>(g)] = p;
                        used[i] = true;
                        circuit.push_back(static_cast<int>(i));
                        // The circuit closes as soon as the far end meets the target, so pieces
                        // may be left out of it.
                        if (Vector3::Distance(next, target) < JOINT || Walk(next, target)) {
                            return true;
                        }
                        circuit.pop_back();
                        used[i] = false;
                        pose[static_cast<std::size_t>(g)] = saved;
                    }
                }
            }
        }
        return false;
    }
};

}  // namespace

std::optional<SolvedPose> FindSolvedPose(const GameLevelData& level, const SearchOptions& options) {
    const std::size_t n = level.trackCoordinates.size();
    // Each piece needs a position, a type and a rotation, and a circuit needs at least one piece
    // besides the station.
    if (n < 2 || level.trackType.size() < n || level.trackRotations.size() < n) {
        return std::nullopt;
    }
    Search search{level, options, {}, std::vector<int>(n, -1), {}, {}, std::vector<bool>(n), {}, 0};
    for (std::size_t i = 0; i < n; ++i) {
        // An unknown type leaves a null entry, which keeps the indices aligned and makes Walk pass
        // over the piece.
        search.kinds.push_back(FindPieceKind(level.trackType[i]));
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (search.groupOf[i] >= 0) {
            continue;
        }
        Group group{{static_cast<int>(i)}};
        const Vector3 a = level.trackCoordinates[i];
        // Only later pieces need comparing, as an earlier one in the same cell would already have
        // claimed this piece for its group.
        for (std::size_t j = i + 1; j < n; ++j) {
            const Vector3 b = level.trackCoordinates[j];
            if (std::abs(a.x - b.x) < JOINT && std::abs(a.z - b.z) < JOINT) {
                group.pieces.push_back(static_cast<int>(j));
            }
        }
        if (group.pieces.size() == 2 &&
            level.trackCoordinates[static_cast<std::size_t>(group.pieces[1])].y > a.y) {
            std::swap(group.pieces[0], group.pieces[1]);
        }
        for (int piece : group.pieces) {
            search.groupOf[static_cast<std::size_t>(piece)] =
                static_cast<int>(search.groups.size());
            for (std::int32_t locked : level.lockedTracks) {
                // One locked piece holds its whole stack still, and so does the station, piece 0.
                group.fixed = group.fixed || locked == piece;
            }
            group.fixed = group.fixed || piece == 0;
        }
        if (options.heightMoves && !group.fixed) {
            const float upper = level.trackCoordinates[static_cast<std::size_t>(group.pieces[0])].y;
            // The range keeps the upper piece between 0 and the maximum height. At 2.3 with a
            // maximum of 4 it is -2 to 1. The 1e-4 stops rounding errors from costing a step when
            // a limit is met exactly.
            group.minLift = static_cast<int>(std::ceil(-upper - 1e-4f));
            group.maxLift = static_cast<int>(
                std::floor(static_cast<float>(options.trackMaxHeight) - upper + 1e-4f));
        }
        search.groups.push_back(group);
    }
    search.pose.assign(search.groups.size(), {-1, 0});
    // The station keeps its given pose and counts as used, so Walk cannot pass through it again.
    search.pose[static_cast<std::size_t>(search.groupOf[0])] = {0, 0};
    search.used[0] = true;
    search.circuit.push_back(0);
    const Vector3 stationEnd = search.End(0, 1, {0, 0});
    const Vector3 stationStart = search.End(0, 0, {0, 0});
    if (!search.Walk(stationEnd, stationStart)) {
        return std::nullopt;
    }
    SolvedPose solved;
    for (std::size_t i = 0; i < n; ++i) {
        const auto p = search.pose[static_cast<std::size_t>(search.groupOf[i])];
        // Groups the circuit never reached still hold -1 turns and no lift, so their pieces keep
        // the level's own yaw and height.
        const int turns = p[0] < 0 ? 0 : p[0];
        solved.yaw.push_back(level.trackRotations[i] - 90.0f * static_cast<float>(turns));
        solved.height.push_back(level.trackCoordinates[i].y + static_cast<float>(p[1]));
    }
    solved.circuit = search.circuit;
    // Measure every joint of the circuit in the found pose.
    const auto endOf = [&](int piece, int end) {
        const Vector3 at = level.trackCoordinates[static_cast<std::size_t>(piece)];
        return PlacePiecePoint(
            search.kinds[static_cast<std::size_t>(piece)]->controlPoints[end == 0 ? 0 : 3],
            {at.x, solved.height[static_cast<std::size_t>(piece)], at.z},
            solved.yaw[static_cast<std::size_t>(piece)]);
    };
    for (std::size_t k = 0; k < solved.circuit.size(); ++k) {
        const int a = solved.circuit[k];
        // The modulo pairs the last piece with the station, so the closing joint is measured too.
        const int b = solved.circuit[(k + 1) % solved.circuit.size()];
        // The circuit does not record which way a piece was entered, so the nearest of the four
        // end pairings is taken as the joint.
        float best = 1e9f;
        for (int ea = 0; ea < 2; ++ea) {
            for (int eb = 0; eb < 2; ++eb) {
                best = std::min(best, Vector3::Distance(endOf(a, ea), endOf(b, eb)));
            }
        }
        solved.worstJointGap = std::max(solved.worstJointGap, best);
    }
    return solved;
}

}  // namespace loopvard::test
