#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "level/RotateTrack.h"
#include "ride/RaisedHeights.h"

namespace engine {
class Button;
}

namespace loopvard {

class GameManager;

// The level's brute-force puzzle solver: a depth-first search over the
// pieces' quarter turns (and raises) for a closed circuit from the station's
// end point back onto its start point. It reads the pieces once per search
// into its slot table; the steps themselves touch no scene object.
class LevelTester : public engine::Component {
public:
    static constexpr float trackFloor = 0.3f;
    static constexpr float SAME_POSITION_DISTANCE = 0.05f;
    static constexpr int MAX_TRACK_PIECES = 1000;
    static constexpr int MAX_TESTS = 1000000;
    static constexpr int MAX_HINT_TESTS = 500000;

    engine::Handle<engine::GameObject> solutionsTextContainer;
    engine::Handle<engine::Button> nextSolutionsButton;
    engine::Handle<GameManager> gameManager;
    engine::Handle<engine::Transform> trackTransform;
    float stepTimer = 0.0f;
    std::vector<int> testCaseList;
    std::vector<int> trackIndexList;
    std::vector<engine::Vector3> trackPositionList;
    std::vector<engine::Vector3> startPositionList;
    std::vector<engine::Vector3> endPositionList;
    std::vector<engine::Vector3> solutionPositionList;
    std::vector<float> solutionRotationList;
    std::vector<int> rotationList;
    std::vector<int> childHeightDeltaList;
    std::vector<bool> lockedTrackList;
    int heightsToTest = 1;
    std::vector<int> trackStack;
    std::vector<engine::Vector3> trackEndPositionStack;
    engine::Vector3 testingTrackStartPosition;
    engine::Vector3 testingTrackEndPosition;
    std::vector<SolutionTable> solutionList;
    int minSteps = 10000;
    bool testLevelWithHeight = false;
    int solutionDisplayCounter = 0;
    bool givingHint = false;
    bool gettingNextMove = false;
    int childTrackToTest = 0;
    int caseCounter = 0;
    bool playerGivenHint = false;
    bool testSolutionFound = false;
    float timeBetweenSteps = 0.0f;
    // Steps of the latest immediate search.
    int stepsMade = 0;

    void Awake() override;
    void Update() override;

    // True when the first circuit found handed over a piece that needs a
    // move. With `stationReversed` the station's start and end swap for the
    // search, as a half turn of the station would, and the scene stays as it is.
    bool GiveHint(bool hint, bool stationReversed = false, int stepCap = MAX_HINT_TESTS);
    void GetNextMove();
    void TestLevel(int stepCap = MAX_TESTS);
    void ShowNextSolution();
    engine::Routine TestTrackOppositeDirection(int stepCap = MAX_TESTS);
    engine::GameObject* GetFirstTrack() const;
    // Whether a piece of the level is turning or changing height: a search
    // would record it off the grid.
    bool AnyTrackMoving() const;

    int TestNextCase();

private:
    void ResetTest(bool stationReversed = false);
    void AddTrackDataToLists(engine::Transform* piece, int reference, int heightDelta);
    void BuildCellTable();
    void FindNextTrackLocation(int currentTrack, engine::Vector3 trackEndPosition);
    int FindTrackByLocation(engine::Vector2 trackLocation, engine::Vector3 trackEndPosition);
    bool TrackHasChild(int trackNumber) const { return hasChildList[trackNumber] != 0; }
    void RemoveTrackFromCurrentTest(int trackNumber);
    void CheckSolution();
    bool IsUniqueSolution(int index, const SolutionTable& arraySolution) const;
    int StepsToSolution(int trackIndex) const;
    bool ShowUserHint(bool showHint);
    void EndTest();

    void PlaceTrial(int slot, int quarterTurns, int raises);
    bool IsNested(int slot) const { return trackIndexList[slot] >= MAX_TRACK_PIECES; }
    bool OnPath(int slot) const { return onPathCount[slot] > 0; }
    void PushPath(int slot, engine::Vector3 joint);
    void PopPath();
    void ReplaceTopOfPath(int slot);
    // Runs steps until the search stops or more than `stepCap` were made;
    // false when the cap stopped it.
    bool RunSteps(int stepCap, const char* capMessage);
    void RestoreRemovedPieces();
    void ShowOnGrid(int slot);
    engine::Transform* PieceOf(int slot) const;
    void SetSolutionsText(const std::string& text);
    void SetNextSolutionsButton(bool enabled);

    // Per slot: whether its piece holds a crossing piece, how many times it
    // stands on the path, and whether a removal must restore its piece.
    std::vector<char> hasChildList;
    std::vector<int> onPathCount;
    std::vector<char> restoreList;
    std::vector<engine::Handle<engine::Transform>> pieceList;
    // Per slot: its heights under a trial's raises (wrapping above its
    // offset) and as the moves count them (wrapping above the top).
    std::vector<RaisedHeights> trialHeights;
    std::vector<RaisedHeights> stepsHeights;
    // Per slot: its start and end points under each number of quarter turns.
    struct TurnedEnds {
        std::array<engine::Vector3, 4> start;
        std::array<engine::Vector3, 4> end;
    };
    static TurnedEnds TurnEnds(engine::Vector3 recorded, engine::Vector3 start,
                               engine::Vector3 end);
    std::vector<TurnedEnds> turnedEndsList;
    // Top-level slots by grid cell, in table order: the next-slot search
    // looks up one cell instead of scanning every slot.
    int cellMinX = 0;
    int cellMinZ = 0;
    int cellColumns = 0;
    int cellRows = 0;
    std::vector<int> cellStart;
    std::vector<int> cellSlots;
    SolutionTable candidate;
};

}  // namespace loopvard
