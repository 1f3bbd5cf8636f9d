// The coaster on screen as a slot file's record.
#include "builder/BuildManager.h"
#include "builder/BuilderSaveLoadMenu.h"
#include "builder/LevelBuilder.h"
#include "builder/NatureBuilder.h"
#include "engine/core/DateTime.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "state/GameValues.h"

namespace loopvard {

// A manager or container that is not found is skipped, and its fields stay as a new record has
// them.
PlayerCoasterData BuilderSaveLoadMenu::CreatePlayerCoasterData() const {
    PlayerCoasterData c;
    auto* build = FindInRoot<BuildManager>("RuntimeScripts");
    auto* track = FindInRoot<LevelBuilder>("RuntimeScripts");
    auto* nature = FindInRoot<NatureBuilder>("RuntimeScripts");
    const GameValues* values = GameValues::instance;
    c.worldNumber = gameManager ? gameManager->currentWorldNumber : 0;
    c.saveTime = engine::DateTime::Now();
    if (build != nullptr) {
        c.builderState = build->builderState;
        c.playerSavedHistoryList = build->playerHistoryList;
    }
    if (values != nullptr) {
        c.coasterType = values->lastCarUsed;
        c.trackType = values->lastTrackUsed;
    }
    if (engine::Transform* depot = GetSceneTransform("DepotContainer")) {
        c.depotPosition = depot->position();
        for (engine::Transform* child : depot->children()) {
            // The depot's turn is read from which model is switched on, not from the container's
            // own angles: an active Depot90 means a yaw of 90.
            if (child->gameObject()->name() == "Depot90" && child->gameObject()->activeSelf()) {
                c.depotRotation.y = 90;
            }
        }
    }
    if (track != nullptr) {
        c.completeLoopPos = track->completeLoopPos;
    }
    // The three lists are parallel and grow together. A piece without a known name still adds an
    // empty one, since CoasterSaveData refuses lists of unequal length.
    const auto addPiece = [&c](const engine::Transform* piece) {
        c.trackTypeList.push_back(GetTrackSaveName(piece));
        c.trackPositionList.push_back(piece->position());
        c.trackRotationList.push_back(piece->eulerAngles());
    };
    if (engine::Transform* pieces = GetSceneTransform("Track")) {
        for (engine::Transform* piece : pieces->children()) {
            addPiece(piece);
            // a crossing's lower piece hangs under the upper one
            for (engine::Transform* lower : piece->children()) {
                // The lower piece is stored right after its upper one, as an ordinary entry; the
                // record keeps no link between the two.
                if (NameContains(lower->gameObject(), "StraightFlat")) {
                    addPiece(lower);
                }
            }
        }
    }
    if (engine::Transform* items = GetSceneTransform("TrackNature")) {
        for (engine::Transform* item : items->children()) {
            const std::string name = GetNatureSaveName(item);
            c.natureTypeList.push_back(name);
            c.naturePositionList.push_back(item->position());
            // A tree's angle comes from NatureBuilder's own record of it, not from the object.
            // Without a NatureBuilder the object's angles are used, so that one rotation is added
            // for each item either way.
            if (name.find("Tree") != std::string::npos && nature != nullptr) {
                c.natureRotationList.push_back(
                    nature->GetSetTreeAngle("Get", item->gameObject(), engine::Vector3::zero())
                        .currentRotation);
            } else {
                c.natureRotationList.push_back(item->eulerAngles());
            }
        }
    }
    return c;
}

}  // namespace loopvard
