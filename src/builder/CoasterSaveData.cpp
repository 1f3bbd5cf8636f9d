#include "builder/CoasterSaveData.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/serial/Record.h"
#include "state/GameLibrary.h"

namespace loopvard {
namespace {

using engine::Vector3;
using Floats = std::vector<float>;

constexpr std::size_t kVectorFloats = 3;
// A history entry packs two vectors: floats 0 to 2 are the position, 3 to 5 the rotation.
constexpr std::size_t kHistoryFloats = 6;
// The builder states a record may carry. The match is exact, so a state missing from this list
// makes the slot unreadable.
constexpr std::array<std::string_view, 5> kBuilderStates = {
    "PlaceDepot", "ChooseDirection", "PlacingTrack", "PlacingNature", "RidingCoaster"};

Floats ToFloats(Vector3 v) {
    return {v.x, v.y, v.z};
}

std::vector<Floats> ToFloatsList(const std::vector<Vector3>& vectors) {
    std::vector<Floats> out;
    out.reserve(vectors.size());
    for (Vector3 v : vectors) {
        out.push_back(ToFloats(v));
    }
    return out;
}

// Elements 0 to 2 from `first`; the reader has checked the length.
Vector3 ToVector(const Floats& f, std::size_t first = 0) {
    return {f[first], f[first + 1], f[first + 2]};
}

std::vector<Vector3> ToVectors(const std::vector<Floats>& list) {
    std::vector<Vector3> out;
    out.reserve(list.size());
    for (const Floats& f : list) {
        out.push_back(ToVector(f));
    }
    return out;
}

// Longer arrays pass, and ToVector ignores what lies beyond the floats it needs. An empty list
// passes as well, so a coaster without track or scenery is usable.
bool AllAtLeast(const std::vector<Floats>& list, std::size_t n) {
    return std::all_of(list.begin(), list.end(), [n](const Floats& f) { return f.size() >= n; });
}

// Why the record cannot be rebuilt; empty when it can.
std::string Unusable(const CoasterSaveData& d) {
    if (d.worldNumber != 1 && d.worldNumber != 2) {
        return "world " + std::to_string(d.worldNumber) + " has no builder";
    }
    if (std::find(kBuilderStates.begin(), kBuilderStates.end(), d.builderState) ==
        kBuilderStates.end()) {
        return "unknown builder state \"" + d.builderState + "\"";
    }
    if (d.depotPosition.size() < kVectorFloats || d.depotRotation.size() < kVectorFloats ||
        d.completeLoopPos.size() < kVectorFloats) {
        return "a depot or circuit position of fewer than 3 floats";
    }
    // The lists are joined by index later on, so 12 track types with 11 positions would mean
    // reading past the end of the shorter list.
    if (d.phMoveTypeList.size() != d.phVector3VarList.size() ||
        d.trackTypeList.size() != d.trackPositionList.size() ||
        d.trackTypeList.size() != d.trackRotationList.size() ||
        d.natureTypeList.size() != d.naturePositionList.size() ||
        d.natureTypeList.size() != d.natureRotationList.size()) {
        return "parallel lists of unequal length";
    }
    if (!AllAtLeast(d.phVector3VarList, kHistoryFloats) ||
        !AllAtLeast(d.trackPositionList, kVectorFloats) ||
        !AllAtLeast(d.trackRotationList, kVectorFloats) ||
        !AllAtLeast(d.naturePositionList, kVectorFloats) ||
        !AllAtLeast(d.natureRotationList, kVectorFloats)) {
        return "a list entry with too few floats";
    }
    return {};
}

}  // namespace

CoasterSaveData::CoasterSaveData(const PlayerCoasterData& coaster)
    : worldNumber(coaster.worldNumber),
      saveTime(coaster.saveTime.dateData()),
      builderState(coaster.builderState),
      coasterType(coaster.coasterType),
      trackType(coaster.trackType),
      depotPosition(ToFloats(coaster.depotPosition)),
      depotRotation(ToFloats(coaster.depotRotation)),
      completeLoopPos(ToFloats(coaster.completeLoopPos)),
      trackTypeList(coaster.trackTypeList),
      trackPositionList(ToFloatsList(coaster.trackPositionList)),
      trackRotationList(ToFloatsList(coaster.trackRotationList)),
      natureTypeList(coaster.natureTypeList),
      naturePositionList(ToFloatsList(coaster.naturePositionList)),
      natureRotationList(ToFloatsList(coaster.natureRotationList)) {
    // Each move adds one entry to both lists, which keeps them in step. A position of (1, 0, 2)
    // with a rotation of (0, 90, 0) is stored as 1, 0, 2, 0, 90, 0.
    for (const BuilderUndoMoveType& move : coaster.playerSavedHistoryList) {
        phMoveTypeList.push_back(move.moveType);
        const Vector3 p = move.currentPosition;
        const Vector3 r = move.currentRotation;
        phVector3VarList.push_back({p.x, p.y, p.z, r.x, r.y, r.z});
    }
}

// The field names have to stay the same as those in FromDocument: a field renamed on one side only
// would not be found by the other.
engine::serial::Document CoasterSaveData::ToDocument() const {
    engine::serial::Document doc;
    engine::serial::RecordBuilder b(doc, kClassName, kGameLibrary);
    b.int32("worldNumber", worldNumber)
        .dateTime("saveTime", saveTime)
        .string("builderState", builderState)
        .string("coasterType", coasterType)
        .string("trackType", trackType)
        .singleArray("depotPosition", depotPosition)
        .singleArray("depotRotation", depotRotation)
        .singleArray("completeLoopPos", completeLoopPos)
        .stringList("phMoveTypeList", phMoveTypeList)
        .singleArrayList("phVector3VarList", phVector3VarList)
        .stringList("trackTypeList", trackTypeList)
        .singleArrayList("trackPositionList", trackPositionList)
        .singleArrayList("trackRotationList", trackRotationList)
        .stringList("natureTypeList", natureTypeList)
        .singleArrayList("naturePositionList", naturePositionList)
        .singleArrayList("natureRotationList", natureRotationList);
    doc.root = b.node();
    return doc;
}

// On failure the result is empty and why holds the reason; on success why is left empty.
std::optional<CoasterSaveData> CoasterSaveData::FromDocument(const engine::serial::Document& doc,
                                                             std::string& why) {
    engine::serial::RecordView v(doc, doc.root);
    if (!v.valid()) {
        why = v.error();
        return std::nullopt;
    }
    // The class name is checked before any field is read, so a record of another kind is refused
    // with a clear reason.
    if (v.className() != kClassName) {
        why = "the root is a " + v.className() + ", not a " + kClassName;
        return std::nullopt;
    }
    CoasterSaveData d;
    d.worldNumber = v.int32("worldNumber");
    d.saveTime = v.dateTime("saveTime");
    // A string or list that is absent becomes an empty one here, and Unusable decides what that
    // means. An empty builder state is refused, while an empty coaster or track type passes.
    d.builderState = v.string("builderState").value_or("");
    d.coasterType = v.string("coasterType").value_or("");
    d.trackType = v.string("trackType").value_or("");
    // An absent vector becomes an array of no floats, which the length check in Unusable then
    // refuses.
    d.depotPosition = v.singleArray("depotPosition").value_or(Floats{});
    d.depotRotation = v.singleArray("depotRotation").value_or(Floats{});
    d.completeLoopPos = v.singleArray("completeLoopPos").value_or(Floats{});
    const auto strings = [&v](std::string_view name) {
        return v.stringList(name).value_or(std::vector<std::string>{});
    };
    const auto floatLists = [&v](std::string_view name) {
        return v.singleArrayList(name).value_or(std::vector<Floats>{});
    };
    d.phMoveTypeList = strings("phMoveTypeList");
    d.phVector3VarList = floatLists("phVector3VarList");
    d.trackTypeList = strings("trackTypeList");
    d.trackPositionList = floatLists("trackPositionList");
    d.trackRotationList = floatLists("trackRotationList");
    d.natureTypeList = strings("natureTypeList");
    d.naturePositionList = floatLists("naturePositionList");
    d.natureRotationList = floatLists("natureRotationList");
    // Reading a field can make the view invalid, so it is asked again once all fields are read and
    // before their values are judged.
    if (!v.valid()) {
        why = v.error();
        return std::nullopt;
    }
    why = Unusable(d);
    if (!why.empty()) {
        return std::nullopt;
    }
    return d;
}

// The record must have passed Unusable or come from the constructor above, since the vectors and
// parallel lists are read without bounds checks.
PlayerCoasterData ParseCoasterData(const CoasterSaveData& saved) {
    PlayerCoasterData coaster;
    coaster.worldNumber = saved.worldNumber;
    coaster.saveTime = engine::DateTime::FromDateData(saved.saveTime);
    coaster.builderState = saved.builderState;
    coaster.coasterType = saved.coasterType;
    coaster.trackType = saved.trackType;
    coaster.depotPosition = ToVector(saved.depotPosition);
    coaster.depotRotation = ToVector(saved.depotRotation);
    coaster.completeLoopPos = ToVector(saved.completeLoopPos);
    for (std::size_t i = 0; i < saved.phMoveTypeList.size(); ++i) {
        const Floats& f = saved.phVector3VarList[i];
        // Undoes the packing of the constructor: the position starts at float 0 and the rotation
        // at float 3.
        coaster.playerSavedHistoryList.push_back(
            {saved.phMoveTypeList[i], ToVector(f, 0), ToVector(f, kVectorFloats)});
    }
    coaster.trackTypeList = saved.trackTypeList;
    coaster.trackPositionList = ToVectors(saved.trackPositionList);
    coaster.trackRotationList = ToVectors(saved.trackRotationList);
    coaster.natureTypeList = saved.natureTypeList;
    coaster.naturePositionList = ToVectors(saved.naturePositionList);
    coaster.natureRotationList = ToVectors(saved.natureRotationList);
    return coaster;
}

}  // namespace loopvard
