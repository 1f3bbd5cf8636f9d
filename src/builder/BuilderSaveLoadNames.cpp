// The save names a slot file gives the pieces and items, read off their
// object names.
#include <array>

#include "builder/BuilderSaveLoadMenu.h"
#include "engine/core/GameObject.h"
#include "level/SceneLookup.h"

namespace loopvard {

namespace {

// The first of the digits 1 to 4 the name holds, as text; empty for none.
std::string FirstDigit(const engine::GameObject* object, int last = 4) {
    // Digits are tried in rising order, wherever they stand in the name: one holding both a 3 and
    // a 1 gives "1".
    for (int d = 1; d <= last; ++d) {
        if (NameContains(object, std::to_string(d))) {
            return std::to_string(d);
        }
    }
    return {};
}

// Without a digit the whole name is empty, so a bare "Tree" is never returned as if it were a kind
// of its own.
std::string Named(const std::string& kind, const std::string& digit) {
    return digit.empty() ? std::string() : kind + digit;
}

}  // namespace

std::string BuilderSaveLoadMenu::GetTrackSaveName(const engine::Transform* track) {
    const engine::GameObject* piece = track->gameObject();
    if (NameContains(piece, "Straight")) {
        return "Straight";
    }
    if (NameContains(piece, "Turn")) {
        return "Turn";
    }
    // The literal itself is returned, so whatever else the object name holds is dropped. A piece
    // that matches nothing gets an empty name.
    for (const char* hill : {"Hill1m", "Hill2m", "Hill3m", "Hill4m"}) {
        if (NameContains(piece, hill)) {
            return hill;
        }
    }
    return {};
}

std::string BuilderSaveLoadMenu::GetNatureSaveName(const engine::Transform* nature) {
    const engine::GameObject* item = nature->gameObject();
    // Tunnels are tested first, and turning ones before straight ones, as their names can share
    // words with later tests.
    if (NameContains(item, "Tunnel")) {
        if (NameContains(item, "Turn")) {
            return Named("TurnTunnel", FirstDigit(item));
        }
        if (NameContains(item, "Horizontal")) {
            return "StraightTunnelHorizontal";
        }
        return NameContains(item, "Vertical") ? "StraightTunnelVertical" : "";
    }
    if (NameContains(item, "Tree")) {
        return Named("Tree", FirstDigit(item));
    }
    if (NameContains(item, "Rock")) {
        // Only 1 and 2 are looked for, so a rock numbered 3 gets an empty name.
        return Named("Rock", FirstDigit(item, 2));
    }
    return {};
}

}  // namespace loopvard
