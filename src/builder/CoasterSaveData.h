#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "builder/PlayerCoasterData.h"
#include "engine/serial/Document.h"

namespace loopvard {

// The stored form of a builder coaster, the root of a slot file. Members in
// the order the file holds them; the history and the pieces and items are
// parallel lists, positions and rotations 3 floats, history entries 6.
struct CoasterSaveData {
    static constexpr const char* kClassName = "CoasterSaveData";

    std::int32_t worldNumber = 0;
    std::uint64_t saveTime = 0;  // raw DateTime: ticks and kind
    std::string builderState;
    std::string coasterType;
    std::string trackType;
    std::vector<float> depotPosition;
    std::vector<float> depotRotation;
    std::vector<float> completeLoopPos;
    std::vector<std::string> phMoveTypeList;
    std::vector<std::vector<float>> phVector3VarList;
    std::vector<std::string> trackTypeList;
    std::vector<std::vector<float>> trackPositionList;
    std::vector<std::vector<float>> trackRotationList;
    std::vector<std::string> natureTypeList;
    std::vector<std::vector<float>> naturePositionList;
    std::vector<std::vector<float>> natureRotationList;

    CoasterSaveData() = default;
    explicit CoasterSaveData(const PlayerCoasterData& coaster);

    engine::serial::Document ToDocument() const;
    // The record at the document's root; none, with `why` said, when the root
    // is another class or the record is not one the game can rebuild: a
    // member of the wrong shape, lists of unequal lengths, arrays too short,
    // a world without a builder or a builder state the game does not know.
    static std::optional<CoasterSaveData> FromDocument(const engine::serial::Document& doc,
                                                       std::string& why);
};

PlayerCoasterData ParseCoasterData(const CoasterSaveData& saved);

}  // namespace loopvard
