/*
 * Searches the turns and heights of a level's track pieces for a closed circuit, for hints, next
 * moves and full tests. ResetTest copies the pieces into lists indexed by slot, with the station
 * in slot 0, and puts the first neighbour on the path; TestNextCase then tries one pose of the
 * slot on top per call. A pose that meets the joint leads through FindNextTrackLocation to the
 * next slot, and getting back to the station's start runs CheckSolution. The shared flag is
 * gameManager->testingLevel: clearing it is what stops RunSteps. ResetTest has to come before the
 * steps, since they index the lists it fills.
 */
#include "ride/LevelTester.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"

namespace loopvard {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr std::string_view CROSSING_PREFIX = "StraightFlatTrackContainer";
// A slot is listed in every cell its position lies within this of, so that a
// lookup by the cell of a point within SAME_POSITION_DISTANCE finds it.
constexpr float CELL_MARGIN = 0.1f;

// Any rounding does that grows with the coordinate; this one spares a call.
constexpr float CELL_BIAS = 4096.0f;
// Cells are 2 wide and centred on even coordinates: 2.9 gives 1.95 and so cell 1, 3.0 gives cell
// 2. The cast cuts towards zero, so the bias lifts the sum above zero first and negative input
// rounds down too: -1.1 gives cell -1, not 0. This holds down to a coordinate of about -8193.
int CellOf(float coordinate) {
    return static_cast<int>(coordinate * 0.5f + 0.5f + CELL_BIAS) - static_cast<int>(CELL_BIAS);
}

// Squared, to spare a root per test on the search's hot path.
bool Meet(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    constexpr float limit =
        LevelTester::SAME_POSITION_DISTANCE * LevelTester::SAME_POSITION_DISTANCE;
    // Height counts as well, so two points at the same spot but 1 apart in y do not meet.
    return dx * dx + dy * dy + dz * dz < limit;
}

}  // namespace

void LevelTester::Awake() {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (root->name() == "RuntimeScripts" && !gameManager) {
            gameManager = root->GetComponentInChildren<GameManager>(true);
        }
    }
    // The loop has no break, so the last child named Track wins. If there is none and
    // trackTransform is null, ResetTest builds an empty table.
    if (gameManager && gameManager->sceneTransform) {
        engine::Transform* scene = gameManager->sceneTransform.get();
        for (int i = 0; i < scene->childCount(); ++i) {
            if (scene->GetChild(i)->gameObject()->name() == "Track") {
                trackTransform = scene->GetChild(i);
            }
        }
    }
}

// Runs the whole search inside this call and stops at the first circuit, because a set givingHint
// or gettingNextMove makes CheckSolution hand a piece over. The flags are set before ResetTest,
// which reads testLevelWithHeight and can itself reach CheckSolution. Raises are tried only above
// difficulty level 1. The result is false when the search runs dry, when the cap cuts it off, or
// when the circuit found needs no move.
bool LevelTester::GiveHint(bool hint, bool stationReversed, int stepCap) {
    playerGivenHint = false;
    gameManager->testingLevel = true;
    gettingNextMove = !hint;
    givingHint = hint;
    testLevelWithHeight = gameManager->currentDifficultyLevel > 1;
    ResetTest(stationReversed);
    const bool stoppedByItself = RunSteps(stepCap, "Hint ended prematurely");
    RestoreRemovedPieces();
    if (!stoppedByItself) {
        givingHint = false;
        return false;
    }
    if (!playerGivenHint) {
        return false;
    }
    engine::Log::Info("Loops to find hint: " + std::to_string(stepsMade));
    return true;
}

void LevelTester::GetNextMove() {
    GiveHint(false);
}

bool LevelTester::RunSteps(int stepCap, const char* capMessage) {
    stepsMade = 0;
    const bool handingOver = givingHint || gettingNextMove;
    while (gameManager->testingLevel) {
        TestNextCase();
        ++stepsMade;
        // Checked after the step, so a cap of 3 lets a fourth step run before the search is cut
        // off.
        if (stepsMade > stepCap) {
            // The step past the cap may itself have handed a piece over (a
            // hand-over clears both flags); its result stands.
            const bool handedOver =
                handingOver && !gameManager->testingLevel && !givingHint && !gettingNextMove;
            if (handedOver) {
                return true;
            }
            engine::Log::Info(capMessage);
            gameManager->testingLevel = false;
            return false;
        }
    }
    return true;
}

engine::Transform* LevelTester::PieceOf(int slot) const {
    return pieceList[static_cast<std::size_t>(slot)];
}

// Rebuilds the slot table from the scene and starts the path. A crossing piece gets a slot of its
// own right behind the piece that holds it, and the search relies on that: it goes from holder to
// crossing with slot + 1 and back with slot - 1.
void LevelTester::ResetTest(bool stationReversed) {
    heightsToTest = testLevelWithHeight ? gameManager->trackMaxHeight : 1;
    testCaseList.clear();
    trackIndexList.clear();
    trackPositionList.clear();
    startPositionList.clear();
    endPositionList.clear();
    solutionPositionList.clear();
    solutionRotationList.clear();
    rotationList.clear();
    childHeightDeltaList.clear();
    lockedTrackList.clear();
    hasChildList.clear();
    pieceList.clear();
    trialHeights.clear();
    stepsHeights.clear();
    turnedEndsList.clear();
    trackStack.clear();
    trackEndPositionStack.clear();
    childTrackToTest = 0;

    engine::Transform* track = trackTransform.get();
    const int children = track != nullptr ? track->childCount() : 0;
    for (int i = 0; i < children; ++i) {
        engine::Transform* piece = track->GetChild(i);
        AddTrackDataToLists(piece, i, 0);
        for (int c = 0; c < piece->childCount(); ++c) {
            engine::Transform* nested = piece->GetChild(c);
            if (NameStartsWith(nested->gameObject(), CROSSING_PREFIX)) {
                // Set before the call below, which appends the crossing's own entry and would make
                // back() mean that one.
                hasChildList.back() = 1;
                const float above = trackPositionList.back().y;
                // The offset puts a crossing's reference at 1001 or more, which is what IsNested
                // tests. It needs fewer than 1001 pieces under the track, or a top-level index
                // would pass for a crossing.
                AddTrackDataToLists(nested, i + MAX_TRACK_PIECES + 1,
                                    static_cast<int>(std::lround(nested->position().y - above)));
            }
        }
    }
    if (stationReversed && !trackPositionList.empty()) {
        // The search leaves by endPositionList[0] and has to return to startPositionList[0], so
        // swapping them runs it the other way round the circuit without turning the station in the
        // scene.
        std::swap(startPositionList[0], endPositionList[0]);
        std::swap(turnedEndsList[0].start, turnedEndsList[0].end);
    }
    const std::size_t slots = trackIndexList.size();
    onPathCount.assign(slots, 0);
    restoreList.assign(slots, 0);
    trackStack.reserve(2 * slots + 2);
    trackEndPositionStack.reserve(2 * slots + 2);
    candidate.reserve(2 * slots + 2);
    BuildCellTable();

    solutionList.clear();
    // EndTest logs this value unchanged when no circuit lowers it.
    minSteps = 10000;
    SetSolutionsText("Solutions:\n?");
    solutionDisplayCounter = 0;
    SetNextSolutionsButton(false);
    caseCounter = 0;

    if (slots > 0) {
        // Puts the station's first neighbour on the path. If nothing lies there the path stays
        // empty and the first step ends the search.
        FindNextTrackLocation(0, endPositionList[0]);
    }
}

// Appends one entry to each list it fills, so that one index means the same piece in them. A new
// list of this kind has to be filled here and cleared in ResetTest. A piece without a curve, or a
// curve without one of its points, uses the piece's position for that end.
void LevelTester::AddTrackDataToLists(engine::Transform* piece, int reference, int heightDelta) {
    const Vector3 position = piece->position();
    const float yaw = piece->eulerAngles().y;
    testCaseList.push_back(0);
    trackIndexList.push_back(reference);
    trackPositionList.push_back(position);
    solutionPositionList.push_back(position);
    solutionRotationList.push_back(yaw);
    Vector3 start = position;
    Vector3 end = position;
    if (const auto* curve = piece->gameObject()->GetComponent<BezierCurve>()) {
        if (curve->startPoint)
            start = curve->startPoint->position();
        if (curve->endPoint)
            end = curve->endPoint->position();
    }
    startPositionList.push_back(start);
    endPositionList.push_back(end);
    turnedEndsList.push_back(TurnEnds(position, start, end));
    // Rounded to whole quarter turns: a yaw of 270 becomes 3 and 89.6 becomes 1.
    rotationList.push_back(static_cast<int>(std::lround(yaw / 90.0f)));
    childHeightDeltaList.push_back(heightDelta);
    const auto* rotate = piece->gameObject()->GetComponent<RotateTrack>();
    lockedTrackList.push_back(rotate != nullptr && rotate->trackLocked);
    hasChildList.push_back(0);
    pieceList.push_back(piece);
    const auto top = static_cast<float>(gameManager->trackMaxHeight);
    // The two height sequences differ only when heightDelta is not zero. With a top of 3 and a
    // delta of 1, the trial heights are built from 4 and 1.3, the counted ones from 3 and 0.3.
    trialHeights.emplace_back(position.y, top + static_cast<float>(heightDelta),
                              static_cast<float>(heightDelta) + trackFloor);
    stepsHeights.emplace_back(position.y, top, trackFloor);
}

// Packs the slots of all cells into one array, cellSlots, where cell c owns the range from
// cellStart[c] up to cellStart[c + 1]. An empty table gets zero columns and rows, which makes the
// range test in FindTrackByLocation turn down any point.
void LevelTester::BuildCellTable() {
    cellStart.clear();
    cellSlots.clear();
    const int slots = static_cast<int>(trackIndexList.size());
    if (slots == 0) {
        cellColumns = cellRows = 0;
        return;
    }
    int maxX = 0;
    int maxZ = 0;
    cellMinX = cellMinZ = 0;
    bool first = true;
    for (const Vector3& p : trackPositionList) {
        const int lowX = CellOf(p.x - CELL_MARGIN);
        const int lowZ = CellOf(p.z - CELL_MARGIN);
        const int highX = CellOf(p.x + CELL_MARGIN);
        const int highZ = CellOf(p.z + CELL_MARGIN);
        cellMinX = first ? lowX : std::min(cellMinX, lowX);
        cellMinZ = first ? lowZ : std::min(cellMinZ, lowZ);
        maxX = first ? highX : std::max(maxX, highX);
        maxZ = first ? highZ : std::max(maxZ, highZ);
        first = false;
    }
    cellColumns = maxX - cellMinX + 1;
    cellRows = maxZ - cellMinZ + 1;
    const auto cells = static_cast<std::size_t>(cellColumns * cellRows);
    // Counts are kept one place up, so that summing them turns count[c] into the first index of
    // cell c. Counts of 2, 0 and 1 are held as 0, 2, 0, 1 and become 0, 2, 2, 3; cell 1 is empty
    // because its range starts and ends at 2.
    std::vector<int> count(cells + 1, 0);
    const auto forEachCell = [this](const Vector3& p, auto&& visit) {
        const int lowX = CellOf(p.x - CELL_MARGIN) - cellMinX;
        const int lowZ = CellOf(p.z - CELL_MARGIN) - cellMinZ;
        const int highX = CellOf(p.x + CELL_MARGIN) - cellMinX;
        const int highZ = CellOf(p.z + CELL_MARGIN) - cellMinZ;
        // A piece at x = 2 falls into column 1 alone, since 1.9 and 2.1 both give 1, while one at
        // x = 3 falls into columns 1 and 2. With both axes a slot can be listed up to four times.
        for (int x = lowX; x <= highX; ++x) {
            for (int z = lowZ; z <= highZ; ++z) {
                visit(static_cast<std::size_t>(z * cellColumns + x));
            }
        }
    };
    for (int s = 0; s < slots; ++s) {
        if (!IsNested(s)) {
            forEachCell(trackPositionList[static_cast<std::size_t>(s)],
                        [&count](std::size_t cell) { ++count[cell + 1]; });
        }
    }
    for (std::size_t c = 0; c < cells; ++c) {
        count[c + 1] += count[c];
    }
    // Copied before the fill below, which uses count as the moving write position of each cell.
    cellStart = count;
    cellSlots.assign(static_cast<std::size_t>(count[cells]), 0);
    // Slots go in by rising number, so a lookup meets the lowest one first. Crossing pieces are
    // left out because the search reaches them through their holder.
    for (int s = 0; s < slots; ++s) {
        if (!IsNested(s)) {
            forEachCell(trackPositionList[static_cast<std::size_t>(s)],
                        [this, &count, s](std::size_t cell) {
                            cellSlots[static_cast<std::size_t>(count[cell]++)] = s;
                        });
        }
    }
}

// The two stacks grow and shrink together: the joint beside a slot is the point where that slot
// has to connect to the track before it.
void LevelTester::PushPath(int slot, Vector3 joint) {
    trackStack.push_back(slot);
    trackEndPositionStack.push_back(joint);
    ++onPathCount[static_cast<std::size_t>(slot)];
}

void LevelTester::PopPath() {
    --onPathCount[static_cast<std::size_t>(trackStack.back())];
    trackStack.pop_back();
    trackEndPositionStack.pop_back();
}

// Leaves the joint as it is, because a crossing and its holder stand in for each other at the same
// joint.
void LevelTester::ReplaceTopOfPath(int slot) {
    --onPathCount[static_cast<std::size_t>(trackStack.back())];
    trackStack.back() = slot;
    ++onPathCount[static_cast<std::size_t>(slot)];
}

// Makes one step of the search on the top slot. It returns 1 when a slot left the path or the
// search ended, otherwise 0. testCaseList[s] is the next case to try, where case t means t % 4
// quarter turns and t / 4 raises: case 6 is two turns and one raise. A pose that meets the joint
// can put another slot on top; once that slot's cases run out it comes off, and the slot below
// goes on with its own next case.
int LevelTester::TestNextCase() {
    if (trackStack.empty()) {
        EndTest();
        return 1;
    }
    const Vector3 joint = trackEndPositionStack.back();
    const int top = trackStack.back();
    int s = top;
    int t = 0;
    bool substitute = false;
    if (IsNested(top)) {
        // A count above zero means the crossing was tried and the search has come back to it. With
        // its holder also on the path, it simply comes off. Otherwise it stood in for the holder,
        // so the holder returns at the same joint and moves on to its next case.
        if (testCaseList[top] > 0) {
            if (OnPath(top - 1)) {
                testCaseList[top] = 0;
                PopPath();
                return 1;
            }
            ReplaceTopOfPath(top - 1);
            testCaseList[top - 1] += 1;
            return 0;
        }
        // A crossing turns with its holder. The holder's count has already moved past the case it
        // stands in, hence the minus one.
        t = testCaseList[top - 1] - 1;
        childTrackToTest = 0;
        substitute = true;
    } else if (childTrackToTest != 0) {
        // The holder missed the joint in the step before and kept its count, so the crossing is
        // tried in that same case.
        s = childTrackToTest;
        t = testCaseList[s - 1];
        // The holder's last visit has a case one past the end; it is brought back to the last real
        // one, so with one height 4 becomes 3.
        if (t >= 4 * heightsToTest) {
            t -= 1;
        }
        childTrackToTest = 0;
        substitute = true;
    } else {
        t = testCaseList[s];
        // A locked piece has one case, its recorded pose, so coming back to it takes it off.
        if (lockedTrackList[s] && testCaseList[s] > 0) {
            testCaseList[s] = 0;
            PopPath();
            return 1;
        }
    }

    PlaceTrial(s, t % 4, t / 4);
    if (timeBetweenSteps > 0.0f && !givingHint && !IsNested(s)) {
        ShowOnGrid(s);
    }

    const bool meetsStart = Meet(joint, testingTrackStartPosition);
    const bool meetsEnd = Meet(joint, testingTrackEndPosition);
    // The piece missed the joint, but the crossing it holds may meet it. The piece's count stays
    // put, so that the next step tries the crossing in the same case.
    if (!meetsStart && !meetsEnd && !substitute && TrackHasChild(s)) {
        childTrackToTest = s + 1;
        if (OnPath(s + 1)) {
            childTrackToTest = 0;
            RemoveTrackFromCurrentTest(s);
            return 1;
        }
        // The crossing's count marks that it was tried in this case. With slot 5 holding slot 6: 5
        // misses in case 0, 6 misses and its count becomes 1, 5 misses in case 0 again, the mark
        // is cleared and 5 moves on to case 1. Without the mark the two would take turns for ever.
        if (testCaseList[s + 1] > 0) {
            testCaseList[s + 1] = 0;
            childTrackToTest = 0;
        }
    }
    if (childTrackToTest == 0) {
        // Advanced before the search goes on, because StepsToSolution reads the case in use as the
        // count minus one.
        testCaseList[s] += 1;
        // With one height the real cases are 0 to 3. The fifth visit brings the count to 5 and
        // takes the slot off, whatever its pose met.
        if (testCaseList[s] == 4 * heightsToTest + 1) {
            RemoveTrackFromCurrentTest(s);
            if (trackStack.empty()) {
                EndTest();
            }
            return 1;
        }
    }
    // Entering by the start means leaving by the end, and the other way round below, so a piece
    // can be passed in either direction. If no neighbour is found nothing is pushed, and this slot
    // tries its next case in the next step.
    if (meetsStart) {
        if (substitute) {
            // Has to happen before the next slot goes on top and before CheckSolution reads the
            // path.
            ReplaceTopOfPath(s);
        }
        FindNextTrackLocation(s, testingTrackEndPosition);
        return 0;
    }
    if (meetsEnd) {
        if (substitute) {
            ReplaceTopOfPath(s);
        }
        FindNextTrackLocation(s, testingTrackStartPosition);
        return 0;
    }
    // A locked piece that missed has no other case. It stays only while its crossing is still to
    // be tried.
    if (!IsNested(s) && lockedTrackList[s] && childTrackToTest == 0) {
        RemoveTrackFromCurrentTest(s);
        if (trackStack.empty()) {
            EndTest();
        }
        return 1;
    }
    return 0;
}

// Computes one case in the lists alone, without moving the piece. The turned end points were
// stored at the recorded height, so both are shifted by the lift: a piece recorded at 0.3 and
// tried at 1.3 has its ends raised by 1.
void LevelTester::PlaceTrial(int slot, int quarterTurns, int raises) {
    const auto i = static_cast<std::size_t>(slot);
    const Vector3 recorded = trackPositionList[i];
    const float h = trialHeights[i].After(raises);
    const TurnedEnds& ends = turnedEndsList[i];
    const auto q = static_cast<std::size_t>(quarterTurns > 0 ? quarterTurns : 0);
    const float lift = h - recorded.y;
    testingTrackStartPosition = {ends.start[q].x, ends.start[q].y + lift, ends.start[q].z};
    testingTrackEndPosition = {ends.end[q].x, ends.end[q].y + lift, ends.end[q].z};
    solutionPositionList[i] = {recorded.x, h, recorded.z};
    float yaw = 90.0f * static_cast<float>(rotationList[i] - quarterTurns);
    // Each turn takes 90 off the yaw. Three turns from 0 give -270, which becomes 90; one turn
    // from 0 gives -90 and stays.
    if (yaw <= -180.0f) {
        yaw += 360.0f;
    }
    solutionRotationList[i] = yaw;
}

// A slot's start and end points under 0 to 3 quarter turns about its
// position: (dx, dz) -> (-dz, dx) per turn, the turn of one tap.
LevelTester::TurnedEnds LevelTester::TurnEnds(Vector3 recorded, Vector3 start, Vector3 end) {
    // Each point is written before it is turned, so index 0 is the pose as recorded. An offset of
    // (1, 0) runs through (1, 0), (0, 1), (-1, 0) and (0, -1).
    TurnedEnds ends;
    const auto turn = [recorded](Vector3 point, std::array<Vector3, 4>& out) {
        float dx = point.x - recorded.x;
        float dz = point.z - recorded.z;
        for (Vector3& turned : out) {
            turned = {recorded.x + dx, point.y, recorded.z + dz};
            const float x = -dz;
            dz = dx;
            dx = x;
        }
    };
    turn(start, ends.start);
    turn(end, ends.end);
    return ends;
}

// Mirrors the piece's position through the point where the track leaves it, which is where a
// neighbour of the same reach has its own position: from x = 4 and an end at x = 5 the neighbour
// is looked for at x = 6.
void LevelTester::FindNextTrackLocation(int currentTrack, Vector3 trackEndPosition) {
    const Vector3 recorded = trackPositionList[static_cast<std::size_t>(currentTrack)];
    const Vector2 centre{2.0f * trackEndPosition.x - recorded.x,
                         2.0f * trackEndPosition.z - recorded.z};
    const int next = FindTrackByLocation(centre, trackEndPosition);
    // Zero means the station as well as nothing found. Neither goes on the path, and a closed
    // circuit has already been dealt with inside the lookup.
    if (next == 0) {
        return;
    }
    if (!OnPath(next)) {
        PushPath(next, trackEndPosition);
        return;
    }
    // The path has come to a piece it already uses. It can go on only through the crossing that
    // piece holds, and only if that is not in use too.
    if (!TrackHasChild(next)) {
        return;
    }
    childTrackToTest = next + 1;
    if (OnPath(next + 1)) {
        childTrackToTest = 0;
        return;
    }
    PushPath(next + 1, trackEndPosition);
}

// Returns the first slot near the location on both axes, or 0. Height is ignored here, as the
// joint test in TestNextCase covers it. The y of trackLocation holds a world z.
int LevelTester::FindTrackByLocation(Vector2 trackLocation, Vector3 trackEndPosition) {
    const int x = CellOf(trackLocation.x) - cellMinX;
    const int z = CellOf(trackLocation.y) - cellMinZ;
    if (x < 0 || z < 0 || x >= cellColumns || z >= cellRows) {
        return 0;
    }
    const auto cell = static_cast<std::size_t>(z * cellColumns + x);
    for (int k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
        const int s = cellSlots[static_cast<std::size_t>(k)];
        const Vector3 p = trackPositionList[static_cast<std::size_t>(s)];
        if (std::abs(p.x - trackLocation.x) < SAME_POSITION_DISTANCE &&
            std::abs(p.z - trackLocation.y) < SAME_POSITION_DISTANCE) {
            // Reaching the station's square is not enough: the track has to arrive at its start
            // point, height included.
            if (s == 0 && Meet(trackEndPosition, startPositionList[0])) {
                CheckSolution();
            }
            return s;
        }
    }
    return 0;
}

// Takes the top slot off the path and resets its cases for a later visit. trackNumber has to be
// that top slot, since PopPath removes whatever is on top. The stepped display puts the piece back
// at once; an immediate search only marks it for RestoreRemovedPieces.
void LevelTester::RemoveTrackFromCurrentTest(int trackNumber) {
    if (!IsNested(trackNumber)) {
        engine::Transform* piece = PieceOf(trackNumber);
        if (timeBetweenSteps > 0.0f && piece != nullptr) {
            piece->SetPosition(trackPositionList[static_cast<std::size_t>(trackNumber)]);
            piece->SetLocalEulerAngles(
                {0.0f, 90.0f * static_cast<float>(rotationList[trackNumber]), 0.0f});
        } else {
            restoreList[static_cast<std::size_t>(trackNumber)] = 1;
        }
    }
    if (TrackHasChild(trackNumber)) {
        childTrackToTest = 0;
        // While the crossing is still on the path the count is kept, because it holds the case
        // from which the holder goes on later.
        if (!OnPath(trackNumber + 1)) {
            testCaseList[trackNumber] = 0;
        }
    } else {
        testCaseList[trackNumber] = 0;
    }
    PopPath();
}

// Writes the recorded position and the rounded quarter turn back to the marked pieces. Marks are
// cleared on the way, so a second call does nothing.
void LevelTester::RestoreRemovedPieces() {
    for (std::size_t s = 0; s < restoreList.size(); ++s) {
        if (restoreList[s] == 0) {
            continue;
        }
        restoreList[s] = 0;
        engine::Transform* piece = pieceList[s];
        if (piece == nullptr) {
            continue;
        }
        piece->SetPosition(trackPositionList[s]);
        piece->SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(rotationList[s]), 0.0f});
    }
}

// Lists the path from its last slot back to its first, one row per slot with its number, height
// and yaw, and keeps it if it is new.
void LevelTester::CheckSolution() {
    candidate.clear();
    int moves = 0;
    for (auto it = trackStack.rbegin(); it != trackStack.rend(); ++it) {
        const auto s = static_cast<std::size_t>(*it);
        candidate.push_back(
            {static_cast<float>(*it), solutionPositionList[s].y, solutionRotationList[s]});
        if (*it != 0) {
            moves += StepsToSolution(*it);
        }
    }
    // Taken before the check for repeats, so a repeated circuit counts towards the minimum too.
    minSteps = std::min(minSteps, moves);
    for (std::size_t i = 0; i < solutionList.size(); ++i) {
        if (!IsUniqueSolution(static_cast<int>(i), candidate)) {
            return;
        }
    }
    engine::Log::Info("Unique Solution!");
    if (timeBetweenSteps > 0.0f) {
        stepTimer = 5.0f;
    }
    solutionList.push_back(candidate);
    if (givingHint || gettingNextMove) {
        gameManager->testingLevel = false;
        const bool showHint = givingHint;
        playerGivenHint = false;
        // Both flags being clear is how RunSteps recognises a hand-over. gettingNextMove is
        // cleared last because ShowUserHint still reads it to choose the piece.
        givingHint = false;
        playerGivenHint = ShowUserHint(showHint);
        gettingNextMove = false;
    }
}

// Compares slots and heights but not yaws. A straight piece with its ends on opposite sides joins
// the same two points after a half turn, and so counts as the same solution.
bool LevelTester::IsUniqueSolution(int index, const SolutionTable& arraySolution) const {
    const SolutionTable& known = solutionList[static_cast<std::size_t>(index)];
    if (known.size() != arraySolution.size()) {
        return true;
    }
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (known[i][0] != arraySolution[i][0] ||
            std::abs(known[i][1] - arraySolution[i][1]) >= SAME_POSITION_DISTANCE) {
            return true;
        }
    }
    return false;
}

// Counts the moves from the recorded pose to the case in use, so the slot must have been tried at
// least once. A count of 7 is case 6: two quarter turns plus the height difference, 3 in all if
// that is 1. A crossing costs nothing, as it moves with its holder.
int LevelTester::StepsToSolution(int trackIndex) const {
    if (IsNested(trackIndex)) {
        return 0;
    }
    const auto i = static_cast<std::size_t>(trackIndex);
    const int t = testCaseList[i] - 1;
    const float recordedY = trackPositionList[i].y;
    const float h = stepsHeights[i].After(t / 4);
    return t % 4 + static_cast<int>(std::lround(std::abs(h - recordedY)));
}

// A hint takes the lowest slot with the most moves, a next move the lowest slot that needs any.
// With 0, 1 and 3 moves on slots 1, 2 and 3, the hint picks slot 3 and the next move slot 2. The
// result is false when no piece on the path needs a move.
bool LevelTester::ShowUserHint(bool showHint) {
    int most = 0;
    for (int s : trackStack) {
        if (s != 0 && !IsNested(s)) {
            most = std::max(most, StepsToSolution(s));
        }
    }
    int chosen = -1;
    for (int s = 1; s < static_cast<int>(trackIndexList.size()) && chosen < 0; ++s) {
        if (!OnPath(s) || IsNested(s)) {
            continue;
        }
        const int moves = StepsToSolution(s);
        if ((gettingNextMove && moves >= 1) || moves == most) {
            chosen = s;
        }
    }
    if (chosen < 0) {
        return false;
    }
    engine::Transform* piece = PieceOf(chosen);
    if (auto* rotate =
            piece != nullptr ? piece->gameObject()->GetComponent<RotateTrack>() : nullptr) {
        rotate->MoveToPosRot(solutionList.front(), chosen, showHint);
    }
    return most > 0;
}

// Reached when the path is empty, so the cases have run out. testSolutionFound tells TestLevel
// whether to try the other direction.
void LevelTester::EndTest() {
    gameManager->testingLevel = false;
    const auto count = solutionList.size();
    SetSolutionsText("Solutions:\n" + std::to_string(count));
    if (count > 0) {
        testSolutionFound = true;
        SetNextSolutionsButton(true);
    }
    engine::Log::Info("Solutions to this puzzle: " + std::to_string(count) +
                      ", Min Steps: " + std::to_string(minSteps));
}

bool LevelTester::AnyTrackMoving() const {
    if (!trackTransform) {
        return false;
    }
    // Walked by hand: the tutorial asks every frame, and a list would be
    // made each time.
    const auto moving = [](const engine::Transform* piece) {
        const auto* rotate = piece->gameObject()->GetComponent<RotateTrack>();
        return rotate != nullptr && (rotate->trackRotating || rotate->trackHeightChanging);
    };
    for (const engine::Transform* piece : trackTransform->children()) {
        if (moving(piece)) {
            return true;
        }
        for (const engine::Transform* nested : piece->children()) {
            if (moving(nested)) {
                return true;
            }
        }
    }
    return false;
}

// Looks the track up by name from the scene root instead of using trackTransform, and gives null
// when a link in that chain is missing.
engine::GameObject* LevelTester::GetFirstTrack() const {
    engine::GameObject* scene = FindLastRootObject("Scene");
    if (scene == nullptr) {
        return nullptr;
    }
    engine::Transform* track = FindChildNamed(scene->transform(), "Track");
    return track != nullptr && track->childCount() > 0 ? track->GetChild(0)->gameObject() : nullptr;
}

}  // namespace loopvard
