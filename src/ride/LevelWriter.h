#pragma once

#include <string>

#include "engine/core/Transform.h"

namespace loopvard {

// Writes the level standing in the scene as catalogue source lines to
// "LevelData.txt" in the app's data folder, to be pasted into the catalogue.
class LevelWriter {
public:
    static constexpr const char* FILE_NAME = "LevelData.txt";

    // `sceneTransform` is the level root "Scene". A file error ends the
    // write there, with a log line; what was written so far stays.
    static void WriteLevelData(engine::Transform* sceneTransform);
    // Appends one piece block; false when the file could not take it.
    static bool AddTrackPiece(engine::Transform* trackPiece, const std::string& pathToWrite);

    // A number as the source writes it: '.' in any locale, `decimals`
    // places rounded half away from zero, no sign on a zero, then 'f'.
    static std::string Number(float value, int decimals);
    static std::string PieceType(const std::string& objectName);
    static std::string SceneryType(const std::string& objectName);
};

}  // namespace loopvard
