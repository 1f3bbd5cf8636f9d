/*
 * Keeps in one component the record of the level being played, the templates it is built from and
 * the counters of the running session. All its data members are public and shared: the camera rig,
 * for one, reads trackComplete and the level type to decide between turning by hand, resizing and
 * its finish views. Awake() fills handles to other components, and Start() then sets the world,
 * difficulty and level numbers and builds, so those numbers mean nothing before Start() has run.
 */
#pragma once

#include <array>
#include <stack>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Templates.h"
#include "level/GameLevelData.h"

namespace engine {
class Camera;
}

namespace loopvard {

class AudioManager;
class BuildManager;
class CoasterMenuManager;
class GameReviewManager;
class WorldLoader;

// A history entry: {piece index under "Track", move type}.
using HistoryEntry = std::array<int, 2>;

// The level session of a world scene: builds the level from its record, holds
// the scene's object templates and places pieces, supports and scenery; every
// frame it serves one request of touch input and the pieces, launches the
// coasters, keeps the undo history and moves from level to level.
class GameManager : public engine::Component {
public:
    // The pair of floor-support templates of one track skin.
    struct BottomSupportTypes {
        engine::Recipe straightFloorSupport;
        engine::Recipe turnFloorSupport;
    };

    static constexpr float SAME_POSITION_DISTANCE = 0.05f;
    static constexpr int BUILDER_LEVEL_NUMBER = 10000;

    // Used together with loadLevel only when no level was chosen before the scene opened, that is,
    // when the chosen world or level number is 0.
    int loadDifficulty = 1;
    int loadLevel = 1;
    // 0 while the puzzle is in play. 1 and 2 both hand the camera to a finish view, and 2 forces
    // StandardRotate whatever the player chose.
    int trackComplete = 0;
    bool runInLandscapeMode = false;
    // FirstSceneChild() and LastSceneChild() search under this and give null while it is unset.
    // GetTrackTransform() finds the Scene root itself and does not depend on it.
    engine::Handle<engine::Transform> sceneTransform;
    engine::Recipe rideVehicle1Prefab;
    engine::Recipe rideVehicle2Prefab;
    engine::Recipe rideVehicle3Prefab;
    engine::Recipe rideVehicle4Prefab;
    engine::Recipe flatStraightTrack;
    engine::Recipe flatTurnTrack;
    engine::Recipe hill1mTrack;
    engine::Recipe hill2mTrack;
    engine::Recipe hill3mTrack;
    engine::Recipe hill4mTrack;
    engine::Recipe straightMiddleSupports;
    engine::Recipe straightTunnelSupports;
    engine::Recipe straightBottomSupports1;
    engine::Recipe straightBottomSupports2;
    engine::Recipe straightBottomSupports3;
    engine::Recipe straightBottomSupports4;
    engine::Recipe turnMiddleSupports;
    engine::Recipe turnBottomSupports1;
    engine::Recipe turnBottomSupports2;
    engine::Recipe turnBottomSupports3;
    engine::Recipe turnBottomSupports4;
    engine::Recipe tree01;
    engine::Recipe tree02;
    engine::Recipe tree03;
    engine::Recipe rock01;
    engine::Recipe rock02;
    engine::Recipe straightVerticalTunnel;
    engine::Recipe tunnelStraightHorizontal;
    engine::Recipe shortVerticalTunnel;
    engine::Recipe shorHorizontalTunnel;
    engine::Recipe turnTunnel01;
    engine::Recipe turnTunnel02;
    engine::Recipe turnTunnel03;
    engine::Recipe turnTunnel04;
    engine::Recipe builderTree01;
    engine::Recipe builderTree02;
    engine::Recipe builderTree03;
    engine::Recipe builderTree04;
    engine::Recipe builderRock01;
    engine::Recipe builderRock02;
    float trainTimer = 0.0f;
    // GetCurrentGameType() returns a reference into this record, so code that needs the old type
    // after the record is replaced must copy the string first.
    GameLevelData gameLevelData;
    // This handle and the next two are looked up by root name in Awake() and stay empty if the
    // scene lacks the object, so test them before use.
    engine::Handle<WorldLoader> worldLoader;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<GameReviewManager> gameReviewManager;
    int piecesOfTrack = 0;
    // A single slot: a second press before the first is handled replaces it.
    engine::Handle<engine::GameObject> pressedTrackPiece;
    bool checkTrackNextFrame = false;
    int currentWorldNumber = 0;
    int currentDifficultyLevel = 0;
    int currentLevelNumber = 0;
    int movesForThreeStars = 0;
    int numberOfMoves = 0;
    int numberOfCoasters = 3;
    int coastersLaunched = 0;
    bool levelBeatenPreviously = false;
    int trainsOnTrack = 0;
    bool rotateTracksOnTouch = true;
    int trackMaxHeight = 5;
    engine::Handle<engine::Camera> overheadCamera;
    engine::Handle<engine::Camera> vehicleCamera;
    bool testingLevel = false;
    bool buildLevel = false;
    // A reload has been asked for and its level is not built yet.
    bool levelLoadUnderWay = false;
    // The entry pushed last is on top. top() and pop() on an empty std::stack are undefined, so
    // check empty() before either.
    std::stack<HistoryEntry> historyStack;
    bool oneMoreUndo = false;
    bool coasterSoundTimeout = false;
    bool showReviewThisLevel = false;
    float puzzleTimer = 0.0f;
    // Start() replaces this only when the remote config has been fetched; otherwise the
    // instructions stay on.
    bool showRotateInstructions = true;
    bool menuStoppingPlaytime = false;

    // An outcome number, not a yes or no: turning it into a bool loses the difference between 1
    // and 2.
    int TrackComplete() const { return trackComplete; }
    void PressedTrackPiece(engine::GameObject* piece) { pressedTrackPiece = piece; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Level build.
    void BuildLevel();
    void ClearPreviousLevel();
    void PlaceDepot(engine::Vector3 depotPosition, float depotRotation, bool showDepot);
    void PlaceDepotTiles5x5(float xPos, float zPos);
    void PlaceDepotTiles6x5(float xPos, float zPos);
    // The record's level type; empty for an ordinary level.
    const std::string& GetCurrentGameType() const { return gameLevelData.levelType; }
    CoasterMenuManager* GetCoasterMenuManager() const;
    engine::GameObject* GetCanvasXform() const;
    engine::Transform* GetTrackTransform() const;
    BuildManager* GetBuildManager() const;
    int LoadGame();
    engine::Routine TurnOffBuilderMenuAfter1Frame();

    // Supports, crossings and skins.
    void BuildSupportForTrack(engine::Vector3 trackLocation, engine::GameObject* trackObject,
                              float trackRotation, const std::string& trackType);
    void SetTrackMesh(engine::GameObject* trackObject);
    static int GetTrackMeshNumber(std::string_view trackName);
    BottomSupportTypes GetFloorSupportPrefabs(const std::string& trackType) const;
    static bool IsStraightTrack(std::string_view trackType);
    static void SetSupportSkin(engine::GameObject* support, int meshNumber);
    bool UpdateTrackMeshes();
    // A coroutine can go on after its caller has returned, so the parameters are values and
    // handles. A reference could by then point to a dead object, whereas a handle can be tested
    // after a wait.
    engine::Routine ReplaceFloorSupprts(engine::Handle<engine::GameObject> objectToDestroy,
                                        engine::Recipe objectToSpawn, engine::Vector3 position,
                                        engine::Vector3 eulerAngles,
                                        engine::Handle<engine::Transform> parentTransform);
    void PlayAllTrackDustParticles();
    // The skins the placed pieces show, each once, in piece order.
    engine::JsonValue PieceSkinsJson() const;

    // Session loop.
    void HalfSecondEvent() { puzzleTimer += 0.5f; }
    void DestroyAllCars(engine::Transform* carsTransform);
    void PlaceNewTrain(bool leadCar, int trainsOnTrackNow, int spawnTrackNumber,
                       const std::string& gameType);
    void SendTestVehicle();
    void LostCoaster();
    void PlayCoasterSound();
    void UndoButtonPress();
    void ChangeTrackHeight(engine::GameObject* track, bool moveUp);
    void CarPressed(engine::GameObject* pressedCar);
    bool ShouldHintButtonBeAnimated(int movesSoFar) const;

    // Stars and level flow.
    void UpdateStarList(int starsEarned);
    int EarnedStarsInWorld(int worldNumber, int starsEarnedThisLevel) const;
    // Start() passes 0, because the level it has just built has earned no stars yet.
    int GetPlayerTotalStarsGameManager(int starsEarnedInThisLevel) const;
    float GetPercentProgressToNextTicket(int additionalStarsEarned) const;
    void FirePuzzlePassedEvent(int starsEarned);
    void LoadNextLevel(int starsEarned, const std::string& buttonType);
    engine::Routine LoadLevelCoroutine();
    void PlayHigherDifficulty();
    void BringBackPuzzleMusic();

private:
    // Compares the exact text, so an ordinary level, whose type is empty, gives false.
    bool LooseCoasterLevel() const { return GetCurrentGameType() == "LooseCoaster"; }
    void LaunchCoaster(const std::string& gameType);
    void HandleTappedPiece();
    engine::GameObject* CarsParent() const;
    engine::Routine CoasterSoundCooldown();
    const engine::Recipe* TrackTemplate(std::string_view trackType) const;
    const engine::Recipe* NatureTemplate(std::string_view natureType) const;
    void PlaceTrackPieces();
    void PlaceNature();
    engine::Transform* FirstSceneChild(std::string_view name) const;
    // Matters only where several children share a name; with a single match it gives the same
    // child as FirstSceneChild().
    engine::Transform* LastSceneChild(std::string_view name) const;
    void PlaceDepotTiles(std::string_view prefix);
};

}  // namespace loopvard
