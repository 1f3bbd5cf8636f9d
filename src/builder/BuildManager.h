#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/BuilderGrids.h"
#include "builder/BuilderUndoMoveType.h"
#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/math/Vector3.h"

namespace loopvard {

class AudioManager;
struct PlayerCoasterData;
class BuilderSaveLoadMenu;
class CoasterMenuManager;
class GameManager;
class VibrationManager;

// The free builder's controller on "RuntimeScripts": walks the player from
// choosing the depot and the station's direction to laying track and placing
// scenery, keeps the move history and its undo, writes the tip line, switches
// the two button panels and finds pieces and items by position.
class BuildManager : public engine::Component {
public:
    static constexpr float SAME_DISTANCE_THRESHOLD = 0.05f;

    engine::Recipe depotMarker;
    engine::Recipe arrowContainer;
    engine::Handle<GameManager> gameManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<BuilderSaveLoadMenu> builderSaveLoadMenu;
    engine::Handle<engine::Transform> builderXform;
    engine::Handle<engine::Transform> builderMenuXform;
    std::string builderState = "PlaceDepot";
    std::vector<BuilderUndoMoveType> playerHistoryList;
    BuilderGrid validTrackLocationsArray;
    std::string currentMessage;

    void Awake() override;
    void Start() override;

    // States.
    void InitBuildingLevel();
    void ShowDepotSelection();
    void TransitionPlaceDepot();
    void ChooseCoasterDirection();
    void PlacingTrack();
    void PlacingNature();
    // Rebuilding a saved coaster.
    void LoadBuilderLevelFromSlot(int slot);
    void PlaceLoadedTrack(const PlayerCoasterData& coaster);
    void InitLoadedBuilderState(const std::string& currentState);

    // World grid and markers.
    void EstablishLevelBoundaries();
    void UpdateValidTrackLocations(std::string_view levelSquareSize);
    void PlaceDepotMarkers(std::string_view levelSquareSize);
    void PlaceMarkers(const BuilderGrid& markerPositions);
    void DestroyAllDepotMarkers();

    // Depot and direction.
    void MarkerPressed(engine::GameObject* markerXform);
    engine::Routine DropDepotIntoPlace();
    void PlaceDepotFromLoad(engine::Vector3 depotPos, engine::Vector3 depotRot);
    engine::Vector3 GetDepotPosition() const;
    bool IsDepotRot0() const;
    void ShowSelectionArrows();
    void TrackDirArrowPressed(engine::GameObject* arrowXform);
    void DestroyAllTracks();

    // Tip line and panels.
    void ShowBuilderMessage(const std::string& message);
    void MessageUpdate();
    void ShowTrackBuildButtons(bool show);
    void ShowPlaceNatureButtons(bool show);

    // Lookups.
    engine::Transform* GetSceneTransform(std::string_view xformName) const;
    CoasterMenuManager* GetCoasterMenuManager() const;
    engine::GameObject* FindTrackByPosition(engine::Vector3 trackPos) const;
    engine::GameObject* TrackParentXform(const engine::GameObject* childTrack) const;
    engine::GameObject* FindMostRecentTrack() const;
    // The piece's kind word, or empty when its name holds none.
    static std::string_view GetTrackName(const engine::GameObject* track);
    const engine::Recipe* GetTrackPrefab(const engine::GameObject* track) const;
    void ReplaceCrossing(engine::GameObject* existingCrossing, engine::GameObject* trackToKeep);
    void AnimateDestroy(engine::GameObject* objectToRemove);
    engine::Routine UpdateBuilderButtonsNextFrame();
    static bool FloatsSameValue(float a, float b);

    // History and undo.
    void AddMoveToHistory(const std::string& moveType, engine::Vector3 position,
                          engine::Vector3 rotation);
    void UndoBuilderPress(bool removeFromHistory);
    void UndoLastMove(bool removeHistory);
    // Every change of the history makes the saved copy out of date.
    void MarkCoasterUnsaved();

    // Scenery: tunnels and removal.
    void TrackPressed(engine::GameObject* piece);
    bool IsTunnelPlacedHere(float x, float z) const;
    void TunnelPressed(engine::GameObject* tunnel);
    void TreePressed(engine::GameObject* tree);
    void RockPressed(engine::GameObject* rock);
    void GroundPressed(engine::Vector3 touchPosition);
    void DeleteNature(const std::string& type, engine::GameObject* item);
    engine::GameObject* FindNatureByPosition(const std::string& type,
                                             engine::Vector3 position) const;

private:
    void ClickAndVibrate();
    void HideBothPanels();
    void EnableStateButtons(bool ride, bool messagePanel);
    // Takes an object out of its list this frame; it is destroyed at the
    // frame's end.
    void RemoveAtOnce(engine::GameObject* object);
    engine::Transform* DestroyedObjects();
    void DestroyChildrenNamedLike(std::string_view part);
    engine::GameObject* PlaceNature(const engine::Recipe& recipe, engine::Vector3 position);
    void UndoTrackRecord(const BuilderUndoMoveType& record);
    void UndoNatureRecord(const BuilderUndoMoveType& record);
    // The template an undone removal brings back; none for another type.
    const engine::Recipe* RemovedNatureTemplate(const std::string& moveType) const;
    void PlaceTunnelOn(engine::GameObject* piece);
    void AddDumpContributor();
};

}  // namespace loopvard
