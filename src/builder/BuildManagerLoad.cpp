// Rebuilding a coaster from its slot file: depot, circuit target, pieces,
// scenery, history and the builder state where the save left off.
#include "builder/BuildManager.h"
#include "builder/BuilderSaveLoadMenu.h"
#include "builder/LevelBuilder.h"
#include "builder/NatureBuilder.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"

namespace loopvard {

namespace {

// Links a saved type name to the GameManager field holding its template and to the name that
// BuildSupportForTrack takes. The field is a member pointer, so the table can be constant and is
// applied to the current manager when a piece is placed.
struct PieceTemplate {
    const char* saveName;
    engine::Recipe GameManager::*recipe;
    const char* supportType;
};

// Hills use one name for both purposes, but flat pieces do not: "Straight" in a save becomes
// "StraightFlat" for the supports.
constexpr PieceTemplate kPieces[] = {
    {"Straight", &GameManager::flatStraightTrack, "StraightFlat"},
    {"Turn", &GameManager::flatTurnTrack, "TurnFlat"},
    {"Hill1m", &GameManager::hill1mTrack, "Hill1m"},
    {"Hill2m", &GameManager::hill2mTrack, "Hill2m"},
    {"Hill3m", &GameManager::hill3mTrack, "Hill3m"},
    {"Hill4m", &GameManager::hill4mTrack, "Hill4m"},
};

}  // namespace

void BuildManager::LoadBuilderLevelFromSlot(int slot) {
    const std::optional<PlayerCoasterData> coaster = BuilderSaveLoadMenu::LoadSlotSaveData(slot);
    // Set even when the slot cannot be read, so the menu's active slot is the chosen one in either
    // case.
    if (builderSaveLoadMenu) {
        builderSaveLoadMenu->activeSlotNumber = slot;
    }
    if (!coaster) {
        // The slot changed since the menu read it: an empty builder.
        InitLoadedBuilderState("PlaceDepot");
        return;
    }
    PlaceDepotFromLoad(coaster->depotPosition, coaster->depotRotation);
    auto* placer = GetComponent<LevelBuilder>();
    if (placer != nullptr) {
        placer->completeLoopPos = coaster->completeLoopPos;
    }
    PlaceLoadedTrack(*coaster);
    if (auto* tools = GetComponent<NatureBuilder>()) {
        if (engine::Transform* nature = GetSceneTransform("TrackNature")) {
            tools->PlaceLoadedNature(*coaster, nature);
        }
    }
    // Has to come before the state is entered, which copies this list and puts it back after
    // PlacingTrack has cleared it.
    playerHistoryList = coaster->playerSavedHistoryList;
    InitLoadedBuilderState(coaster->builderState);
}

// The type, position and rotation lists are read with one index, so the last two must be at least
// as long as the first.
void BuildManager::PlaceLoadedTrack(const PlayerCoasterData& coaster) {
    engine::Transform* track = GetSceneTransform("Track");
    if (!gameManager || track == nullptr) {
        return;
    }
    GameManager& session = *gameManager;
    for (std::size_t i = 0; i < coaster.trackTypeList.size(); ++i) {
        const PieceTemplate* kind = nullptr;
        for (const PieceTemplate& t : kPieces) {
            if (coaster.trackTypeList[i] == t.saveName) {
                kind = &t;
            }
        }
        // An unknown name or an empty template skips just this piece; the index still moves on, so
        // later pieces keep their own position and rotation.
        if (kind == nullptr || !(session.*kind->recipe)) {
            continue;
        }
        const engine::Vector3 at = coaster.trackPositionList[i];
        const engine::Vector3 angles = coaster.trackRotationList[i];
        engine::GameObject* piece = engine::Instantiate(session.*kind->recipe, at,
                                                        engine::Quaternion::Euler(angles), track);
        session.BuildSupportForTrack(at, piece, angles.y, kind->supportType);
        session.SetTrackMesh(piece);
    }
}

void BuildManager::InitLoadedBuilderState(const std::string& currentState) {
    if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
        menus->TurnOnBuilderMenu(true);
    }
    if (currentState == "PlaceDepot") {
        if (gameManager) {
            gameManager->PlaceDepot(engine::Vector3::zero(), 0.0f, false);
        }
        InitBuildingLevel();
        return;
    }
    EstablishLevelBoundaries();
    // The depot is already chosen in the states below, so markers still standing have to go.
    DestroyAllDepotMarkers();
    if (currentState == "ChooseDirection") {
        // This also removes any track placed from the save, since the direction choice starts
        // without track.
        ChooseCoasterDirection();
    } else if (currentState == "PlacingTrack") {
        // Entered as a fresh track is, but keeping the saved history.
        const std::vector<BuilderUndoMoveType> history = playerHistoryList;
        PlacingTrack();
        playerHistoryList = history;
        // The newest piece's record was skipped: no open end to build from.
        auto* placer = GetComponent<LevelBuilder>();
        // Checked after PlacingTrack, whose own button update would otherwise come later and could
        // undo the disabling.
        if (placer != nullptr && FindMostRecentTrack() == nullptr) {
            placer->DisableAllBuildTrackButtons();
            ShowBuilderMessage("NoTrackOptions");
        }
    } else {
        // "PlacingNature", and a coaster saved mid-ride, which stands where
        // stopping the ride leaves it.
        PlacingNature();
    }
}

}  // namespace loopvard
