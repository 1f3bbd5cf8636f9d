/*
 * Copies one stored level into a GameLevelData record, spreading each stored piece and scenery
 * item over separate lists at a shared index.
 */
#include "catalogue/CatalogueRecord.h"

namespace loopvard::catalogue {

GameLevelData MakeRecord(std::span<const StoredLevel> table, std::string_view worldType,
                         int gameLevel, Layout layout) {
    GameLevelData record;
    record.worldType = worldType;
    const StoredLevel* entry = FindStoredLevel(table, gameLevel, layout);
    if (entry == nullptr) {
        return record;
    }
    record.depotCoordinates = entry->depotCoordinates;
    record.depotRotation = entry->depotRotation;
    for (const StoredPiece& piece : entry->pieces) {
        record.trackCoordinates.push_back(piece.position);
        record.trackRotations.push_back(piece.rotation);
        record.trackType.emplace_back(piece.trackType);
    }
    for (const StoredScenery& item : entry->scenery) {
        record.natureType.emplace_back(item.natureType);
        record.natureCoordinates.push_back(item.position);
        // Decided once for the whole level: either each scenery item gets a rotation or
        // natureRotations stays empty. Three items without stored rotations give three types,
        // three positions and no rotation, so a reader must check the size before using an item's
        // index.
        if (entry->sceneryRotationsStored) {
            record.natureRotations.push_back(item.rotation);
        }
    }
    record.movesForThreeStars = entry->movesForThreeStars;
    record.lockedTracks.assign(entry->lockedTracks.begin(), entry->lockedTracks.end());
    record.levelType = entry->levelType;
    record.spawnTracks.assign(entry->spawnTracks.begin(), entry->spawnTracks.end());
    return record;
}

}  // namespace loopvard::catalogue
