/*
 * Records builder moves as a type with a position and rotation, and undoes the newest by finding
 * or recreating the object at that position. AddMoveToHistory appends to playerHistoryList;
 * UndoBuilderPress decides from the state whether to step back a state or call UndoLastMove, which
 * splits track records from scenery records. The records hold no object pointers, so they can be
 * saved and loaded with the coaster, but undo relies on objects still standing where they were
 * recorded. Both adding and undoing mark the saved copy as out of date.
 */
#include <array>
#include <utility>

#include "builder/BuildManager.h"
#include "builder/BuilderMenuManager.h"
#include "builder/BuilderSaveLoadMenu.h"
#include "builder/LevelBuilder.h"
#include "builder/NatureBuilder.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "level/TrackNatureMovement.h"
#include "services/VibrationManager.h"

// The builder's move history and its undo.

namespace loopvard {

namespace {

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The recorded type for a type the placer and the tools hand in; empty for
// one the history does not know.
std::string RecordedMoveType(const std::string& moveType) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> RENAMED{{
        {"TurnLeft", "AddTrackLeft"},
        {"TurnRight", "AddTrackRight"},
        {"StraightFlat", "AddTrackStraight"},
        {"Tunnel", "AddTunnel"},
        {"Tree", "AddTree"},
        {"Rock", "AddRock"},
    }};
    for (const auto& [given, recorded] : RENAMED) {
        if (moveType == given) {
            return std::string(recorded);
        }
    }
    // Slope pieces already come with their recorded name and pass unchanged for one to four
    // levels: "AddTrack3Dn" is kept, while "AddTrack5Up" falls through to the empty result.
    for (int levels = 1; levels <= 4; ++levels) {
        for (const char* way : {"Up", "Dn"}) {
            if (moveType == "AddTrack" + std::to_string(levels) + way) {
                return moveType;
            }
        }
    }
    return {};
}

}  // namespace

void BuildManager::MarkCoasterUnsaved() {
    if (builderSaveLoadMenu) {
        builderSaveLoadMenu->saveCoasterUpToDate = false;
    }
}

void BuildManager::AddMoveToHistory(const std::string& moveType, engine::Vector3 position,
                                    engine::Vector3 rotation) {
    MarkCoasterUnsaved();
    BuilderUndoMoveType record;
    // Removals and tree turns keep the type as given and also the rotation, which undo needs to
    // set the tree's angle again.
    if (moveType.starts_with("Delete") || moveType.starts_with("RotateTree")) {
        record.moveType = moveType;
        record.currentPosition = position;
        record.currentRotation = rotation;
    } else {
        // Additions keep no rotation, since undoing them only takes the object away. An unknown
        // type still adds a record, with an empty type; undoing that one finds no template and
        // places nothing.
        record.moveType = RecordedMoveType(moveType);
        if (!record.moveType.empty()) {
            record.currentPosition = position;
        }
    }
    playerHistoryList.push_back(std::move(record));
}

void BuildManager::UndoBuilderPress(bool removeFromHistory) {
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (builderState == "ChooseDirection") {
        TransitionPlaceDepot();
    } else if (builderState == "PlacingTrack") {
        // With no moves left to undo, the track is given up and the direction is chosen again.
        if (playerHistoryList.empty()) {
            ChooseCoasterDirection();
        } else {
            UndoLastMove(removeFromHistory);
        }
    } else if (builderState == "PlacingNature") {
        // A track move at the back means no scenery move is left after it, so the undo goes back
        // to laying track. The state is switched by hand, because PlacingTrack would clear the
        // history that UndoLastMove is about to read.
        if (!playerHistoryList.empty() && Contains(playerHistoryList.back().moveType, "AddTrack")) {
            builderState = "PlacingTrack";
            ShowBuilderMessage("PlacingTrack");
            ShowTrackBuildButtons(true);
            ShowPlaceNatureButtons(false);
            UndoLastMove(removeFromHistory);
            if (builderMenuXform) {
                if (auto* menu =
                        builderMenuXform->gameObject()->GetComponent<BuilderMenuManager>()) {
                    menu->EnableMessagePanelButton(true);
                }
            }
        } else {
            UndoLastMove(removeFromHistory);
        }
    }
}

void BuildManager::UndoLastMove(bool removeHistory) {
    MarkCoasterUnsaved();
    if (playerHistoryList.empty()) {
        return;
    }
    if (auto* placer = GetComponent<LevelBuilder>()) {
        placer->loopComplete = 0;
    }
    // A copy, so the record stays valid for the helpers whatever happens to the list meanwhile.
    const BuilderUndoMoveType record = playerHistoryList.back();
    if (Contains(record.moveType, "AddTrack")) {
        UndoTrackRecord(record);
    } else {
        UndoNatureRecord(record);
    }
    // With false the record stays at the back, and the next undo takes the same one again.
    if (removeHistory) {
        playerHistoryList.pop_back();
    }
    StartRoutine(UpdateBuilderButtonsNextFrame());
}

// Removes the piece at the recorded position. A piece tied to a "TrackContainer" object, as its
// parent or its child, goes through ReplaceCrossing instead, so that the other track is kept.
void BuildManager::UndoTrackRecord(const BuilderUndoMoveType& record) {
    engine::GameObject* piece = FindTrackByPosition(record.currentPosition);
    if (piece == nullptr) {
        return;
    }
    engine::Transform* parent = piece->transform()->parent();
    // The piece found lies inside the container, so the container is both the crossing to replace
    // and the track to keep.
    if (parent != nullptr && NameContains(parent->gameObject(), "TrackContainer")) {
        ReplaceCrossing(parent->gameObject(), parent->gameObject());
        return;
    }
    // Here the piece is the outer object, and the container inside it is the track to keep.
    for (engine::Transform* child : piece->transform()->children()) {
        if (NameContains(child->gameObject(), "TrackContainer")) {
            ReplaceCrossing(piece, child->gameObject());
            return;
        }
    }
    AnimateDestroy(piece);
}

// Reverses a scenery record: an addition is removed, a turned tree gets the recorded angle, and a
// removed item is placed again from its template.
void BuildManager::UndoNatureRecord(const BuilderUndoMoveType& record) {
    const std::string& type = record.moveType;
    if (type == "AddTunnel" || type == "AddTree" || type == "AddRock") {
        // Cutting the first three letters turns "AddTunnel" into "Tunnel", the kind that the
        // search expects.
        AnimateDestroy(FindNatureByPosition(type.substr(3), record.currentPosition));
        return;
    }
    if (type == "RotateTree") {
        engine::GameObject* tree = FindNatureByPosition("Tree", record.currentPosition);
        auto* tools = GetComponent<NatureBuilder>();
        if (tree != nullptr && tools != nullptr) {
            tools->GetSetTreeAngle("Set", tree, record.currentRotation);
            if (auto* item = tree->GetComponent<TrackNatureMovement>()) {
                item->StartRoutine(item->PlayDustThenDestroy(false));
            }
        }
        return;
    }
    const engine::Recipe* recipe = RemovedNatureTemplate(type);
    if (recipe == nullptr || !*recipe) {
        return;
    }
    engine::GameObject* item = PlaceNature(*recipe, record.currentPosition);
    // PlaceNature sets items down unrotated, so a tree needs its recorded angle put back. Rocks
    // and tunnels stay as their template gives them.
    if (item != nullptr && type.starts_with("DeleteTree")) {
        if (auto* tools = GetComponent<NatureBuilder>()) {
            tools->GetSetTreeAngle("Set", item, record.currentRotation);
        }
    }
}

const engine::Recipe* BuildManager::RemovedNatureTemplate(const std::string& moveType) const {
    if (!gameManager) {
        return nullptr;
    }
    GameManager& session = *gameManager;
    // Only the two straight tunnels depend on the world: world 1 has its own pair and the other
    // worlds share one.
    const bool seaside = session.currentWorldNumber == 1;
    // The array is local, but its pointers lead to fields of the game manager, so the returned one
    // stays valid as long as the manager lives.
    const std::array<std::pair<std::string_view, const engine::Recipe*>, 12> removed{{
        {"DeleteTree1", &session.builderTree01},
        {"DeleteTree2", &session.builderTree02},
        {"DeleteTree3", &session.builderTree03},
        {"DeleteTree4", &session.builderTree04},
        {"DeleteRock1", &session.builderRock01},
        {"DeleteRock2", &session.builderRock02},
        {"DeleteTurnTunnel1", &session.turnTunnel01},
        {"DeleteTurnTunnel2", &session.turnTunnel02},
        {"DeleteTurnTunnel3", &session.turnTunnel03},
        {"DeleteTurnTunnel4", &session.turnTunnel04},
        {"DeleteStraightTunnelHorizontal",
         seaside ? &session.shorHorizontalTunnel : &session.tunnelStraightHorizontal},
        {"DeleteStraightTunnelVertical",
         seaside ? &session.shortVerticalTunnel : &session.straightVerticalTunnel},
    }};
    for (const auto& [type, recipe] : removed) {
        if (moveType == type) {
            return recipe;
        }
    }
    return nullptr;
}

// Gives null when the scene has no "TrackNature" parent. The recipe must not be empty, which
// UndoNatureRecord checks before calling.
engine::GameObject* BuildManager::PlaceNature(const engine::Recipe& recipe,
                                              engine::Vector3 position) {
    engine::Transform* nature = GetSceneTransform("TrackNature");
    if (nature == nullptr) {
        return nullptr;
    }
    engine::GameObject* item =
        engine::Instantiate(recipe, position, engine::Quaternion::identity(), nature);
    if (auto* movement = item->GetComponent<TrackNatureMovement>()) {
        movement->AnimateNatureNow();
    }
    return item;
}

}  // namespace loopvard
