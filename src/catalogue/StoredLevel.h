#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/Vector3.h"

namespace loopvard::catalogue {

// The read-only form of a catalogue entry, generated at build time from the
// level files under content/levels.
enum class Layout { Default, Alternative };

struct StoredPiece {
    std::string_view trackType;
    engine::Vector3 position;
    float rotation = 0.0f;
};

struct StoredScenery {
    std::string_view natureType;
    engine::Vector3 position;
    float rotation = 0.0f;
};

struct StoredLevel {
    int level = 0;
    Layout layout = Layout::Default;
    engine::Vector3 depotCoordinates;
    float depotRotation = 0.0f;
    std::int32_t movesForThreeStars = 0;
    std::string_view levelType;  // empty: unset
    std::span<const StoredPiece> pieces;
    std::span<const StoredScenery> scenery;
    bool sceneryRotationsStored = false;
    std::span<const std::int32_t> lockedTracks;
    std::span<const std::int32_t> spawnTracks;
};

// One table per world and difficulty; a table without a level file is empty.
std::span<const StoredLevel> SeasideEasyLevels();
std::span<const StoredLevel> SeasideMediumLevels();
std::span<const StoredLevel> SeasideHardLevels();
std::span<const StoredLevel> PiratesEasyLevels();
std::span<const StoredLevel> PiratesMediumLevels();
std::span<const StoredLevel> PiratesHardLevels();

// The stored entry of `level` in `layout`, or null.
const StoredLevel* FindStoredLevel(std::span<const StoredLevel> table, int level, Layout layout);

}  // namespace loopvard::catalogue
