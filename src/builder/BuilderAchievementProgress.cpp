/*
 * Maps an achievement's identifier to a measurement and its goal, and returns the count divided by
 * the goal. The measurements walk the direct children of "Track" or "TrackNature" and match name
 * fragments, so object names are what they depend on. A crossing is one child of "Track" with its
 * lower piece nested inside, which is why the track counts also look one level down. A missing
 * scene or container counts as zero pieces.
 */
#include "builder/BuilderAchievementProgress.h"

#include <algorithm>
#include <array>

#include "builder/CoasterSlotFile.h"
#include "level/SceneLookup.h"
#include "state/GameValues.h"

namespace loopvard {
namespace {

engine::Transform* SceneChild(std::string_view name) {
    engine::GameObject* scene = FindRootObject("Scene");
    return scene != nullptr ? FindChildNamed(scene->transform(), name) : nullptr;
}

// A crossing's lower piece, a flat straight, hangs under the upper piece.
bool HoldsChildNamed(const engine::Transform* piece, std::string_view part) {
    const auto& children = piece->children();
    return std::any_of(children.begin(), children.end(), [part](const engine::Transform* c) {
        return NameContains(c->gameObject(), part);
    });
}

// The goal must not be 0. Converting before dividing keeps the fraction: 3 of 10 gives 0.3, where
// integer division would give 0.
float Quotient(int count, int desired) {
    return static_cast<float>(count) / static_cast<float>(desired);
}

}  // namespace

// The cases pair with the identifiers in the table of BuilderAchievements; an entry added there
// without a case here stays at 0.
float BuilderAchievementProgress::AchievementProgress(int achievementUniqueID) const {
    switch (achievementUniqueID) {
        case 0:
            return SaveSlotsUsed(1);
        case 5:
            // Nothing is measured here: this one counts as reached whenever it is asked for.
            return 1.0f;
        case 10:
            return TrackPiecesUsed(10);
        case 20:
            return NatureUsed("Tunnel", 1);
        case 30:
            return NatureUsed("Tree", 1);
        case 40:
            return CrossingsInTrack(1);
        case 50:
            return CustomCarTrackUsed();
        case 60:
            return TrackPiecesUsed(15);
        case 70:
            return NatureUsed("Tunnel", 4);
        case 80:
            return TreeTypes(4);
        case 90:
            return SaveSlotsUsed(3);
        case 100:
            return TrackTypesUsed("TurnFlat", 10);
        case 110:
            return TrackPiecesUsed(20);
        case 120:
            return TrackTypesUsed("Hill", 10);
        case 130:
            return CrossingsInTrack(2);
        case 140:
            return NatureUsed("Tunnel", 6);
        case 150:
            return SaveSlotsUsed(5);
        case 160:
            // Each half is capped before the sum so that a surplus of one kind can't make up for
            // the other: 16 hills without tunnels give 0.5, not 1. With 4 hills and 5 tunnels the
            // result is 0.25 + 0.5 = 0.75.
            return 0.5f * std::min(TrackTypesUsed("Hill", 8), 1.0f) +
                   0.5f * std::min(NatureUsed("Tunnel", 5), 1.0f);
        default:
            return 0.0f;
    }
}

float BuilderAchievementProgress::SaveSlotsUsed(int desiredSaves) const {
    const GameValues* values = GameValues::instance;
    // Without game values no slot counts as open, so the count is asked for 0 slots.
    const int open = values != nullptr ? values->builderSaveSlotsAvailable : 0;
    return Quotient(CoasterSlotFile::CountSaved(open), desiredSaves);
}

float BuilderAchievementProgress::TrackPiecesUsed(int desiredPieces) const {
    int pieces = 0;
    if (const engine::Transform* track = SceneChild("Track")) {
        for (const engine::Transform* piece : track->children()) {
            // A crossing counts as two pieces: 8 children of "Track", one of them a crossing, make
            // 9 pieces, or 0.9 of a goal of 10.
            pieces += HoldsChildNamed(piece, "StraightFlat") ? 2 : 1;
        }
    }
    return Quotient(pieces, desiredPieces);
}

float BuilderAchievementProgress::TrackTypesUsed(std::string_view desiredType,
                                                 int desiredPieces) const {
    int count = 0;
    if (const engine::Transform* track = SceneChild("Track")) {
        for (const engine::Transform* piece : track->children()) {
            // The piece and its nested part are tested separately, so a crossing adds 2 when both
            // match and 1 when only one does.
            count += NameContains(piece->gameObject(), desiredType) ? 1 : 0;
            count += HoldsChildNamed(piece, desiredType) ? 1 : 0;
        }
    }
    return Quotient(count, desiredPieces);
}

// The match is a substring of the name, so "Tree" covers its numbered kinds.
float BuilderAchievementProgress::NatureUsed(std::string_view desiredType, int desiredNum) const {
    int count = 0;
    if (const engine::Transform* nature = SceneChild("TrackNature")) {
        for (const engine::Transform* item : nature->children()) {
            count += NameContains(item->gameObject(), desiredType) ? 1 : 0;
        }
    }
    return Quotient(count, desiredNum);
}

float BuilderAchievementProgress::TreeTypes(int desiredTypes) const {
    // One flag for each kind, so repeats add nothing: two trees of kind 1 and one of kind 3 set
    // two flags, which is 0.5 of a goal of 4.
    std::array<bool, 4> kinds{};
    if (const engine::Transform* nature = SceneChild("TrackNature")) {
        for (const engine::Transform* item : nature->children()) {
            if (!NameContains(item->gameObject(), "Tree")) {
                continue;
            }
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                // The kind is the digit 1 to 4 in the name; the lowest digit found decides, and a
                // tree without one is not counted.
                if (NameContains(item->gameObject(), std::to_string(k + 1))) {
                    kinds[k] = true;
                    break;
                }
            }
        }
    }
    return Quotient(static_cast<int>(std::count(kinds.begin(), kinds.end(), true)), desiredTypes);
}

// Counts only upper pieces that hold a flat straight, so each crossing adds 1 here although
// TrackPiecesUsed counts it as 2.
float BuilderAchievementProgress::CrossingsInTrack(int desiredCrossings) const {
    int crossings = 0;
    if (const engine::Transform* track = SceneChild("Track")) {
        for (const engine::Transform* piece : track->children()) {
            crossings += HoldsChildNamed(piece, "StraightFlat") ? 1 : 0;
        }
    }
    return Quotient(crossings, desiredCrossings);
}

float BuilderAchievementProgress::CustomCarTrackUsed() const {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return 0.0f;
    }
    // Car and track are worth half each, so changing only one from its default gives 0.5.
    return (values->lastCarUsed != "StandardBlue" ? 0.5f : 0.0f) +
           (values->lastTrackUsed != "WhiteSleeperMetalSupports" ? 0.5f : 0.0f);
}

}  // namespace loopvard
