/*
 * Decides which track buttons stay pressable by testing the cells around the open end of the
 * track. UpdateBuilderButtons first stores a snapshot of that end in openEnd_, then runs the
 * stages in a fixed order: the crossing stage may change trackMaxHeight, which the height stage
 * reads, and the closing stage overrides buttons that both have set. specialTrackMessage marks
 * that a stage has already chosen the message. Ground positions are Vector2 values whose y holds
 * the world z.
 */
#include <cmath>

#include "builder/BuildManager.h"
#include "builder/LevelBuilder.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"

// The piece rules: after every change of the track, which piece buttons the
// player may press next, in three stages: the grid and crossings, the height
// step, and closing the circuit.

namespace loopvard {

namespace {

constexpr float SAME = LevelBuilder::SAME_POSITION_DISTANCE;
// Just under one unit, so pieces a full level apart still count as apart when rounding makes the
// gap 0.9999.
constexpr float ONE_LEVEL = 0.99f;

float GroundDistance(engine::Vector2 a, engine::Vector2 b) {
    return (a - b).magnitude();
}

engine::Vector2 Ground(engine::Vector3 p) {
    return {p.x, p.z};
}

bool HasNestedPiece(const engine::GameObject* piece) {
    for (engine::Transform* child : piece->transform()->children()) {
        if (NameContains(child->gameObject(), "TrackContainer")) {
            return true;
        }
    }
    return false;
}

}  // namespace

LevelBuilder::OpenEnd LevelBuilder::ReadOpenEnd() {
    OpenEnd open;
    // The found flag and the end position are read after this call, and nextCell is worked out
    // from its result, so keep the order.
    open.back = GetNextTrackDirection();
    open.found = openEnd_.found;
    open.end = lastTrackEndPosition;
    open.nextCell = GetNextTrackXZPos(open.back);
    return open;
}

bool LevelBuilder::OnCell(const engine::Transform* piece, engine::Vector2 cell) const {
    return GroundDistance(Ground(piece->position()), cell) < SAME;
}

void LevelBuilder::UpdateBuilderButtons() {
    specialTrackMessage = false;
    // Set anew on each run, because TrackCrossingAvailable may have replaced it for a hill that is
    // no longer ahead.
    trackMaxHeight = gameManager ? gameManager->trackMaxHeight : 5;
    openEnd_ = ReadOpenEnd();
    if (!openEnd_.found) {
        // A history whose newest piece is gone leaves no end to build from.
        RefuseEverything("NoTrackOptions");
    } else {
        CheckTrackBoundariesAndIntersections();
        UpdateHeightButtons();
        CheckForTrackCompleteMoves();
    }
    const std::string state = buildManager ? buildManager->builderState : std::string();
    // A rule's own message stands: a blocked entrance asks for undo in its
    // own words.
    if (specialTrackMessage) {
        return;
    }
    if (AllTrackButtonsDisabled() && state == "PlacingTrack") {
        specialTrackMessage = true;
        ShowRuleMessage("NoTrackOptions");
    } else if (state != "PlacingNature" && buildManager) {
        buildManager->ShowBuilderMessage("PlacingTrack");
    }
}

void LevelBuilder::CheckTrackBoundariesAndIntersections() {
    const engine::Vector2 n = openEnd_.nextCell;
    const engine::Vector2 d = openEnd_.back;
    // d points from the next cell back to the track, and for a unit d the neighbouring cells lie 2
    // apart. With n = (4, 6) and d = (0, -1), left is (-1, 0), so the side exits are (2, 6) and
    // (6, 6) and ahead is (4, 8).
    const engine::Vector2 left(d.y, -d.x);
    const engine::Vector2 right(-d.y, d.x);
    const engine::Vector2 leftExit = n + left * 2.0f;
    const engine::Vector2 rightExit = n + right * 2.0f;
    const engine::Vector2 ahead = n - d * 2.0f;
    bool leftValid = false;
    bool rightValid = false;
    bool aheadValid = false;
    if (buildManager) {
        for (const auto& [x, z] : buildManager->validTrackLocationsArray) {
            const engine::Vector2 cell(x, z);
            leftValid = leftValid || GroundDistance(cell, leftExit) < SAME;
            rightValid = rightValid || GroundDistance(cell, rightExit) < SAME;
            aheadValid = aheadValid || GroundDistance(cell, ahead) < SAME;
        }
    }
    // An occupied next cell rules out both turns, while a straight may still pass over or under
    // the piece there; the height stage settles that case.
    const bool nextOccupied = NextStraightTrackCrossing(n);
    bool leftOn = leftValid && !nextOccupied;
    bool rightOn = rightValid && !nextOccupied;
    bool straightOn = aheadValid;
    const float h = openEnd_.end.y - 0.2f;
    if (trackTransform) {
        for (engine::Transform* piece : trackTransform->children()) {
            if (leftOn && OnCell(piece, leftExit)) {
                leftOn = TrackCrossingAvailable(piece->gameObject(), h, "Left");
            }
            if (rightOn && OnCell(piece, rightExit)) {
                rightOn = TrackCrossingAvailable(piece->gameObject(), h, "Right");
            }
            if (straightOn && OnCell(piece, ahead)) {
                straightOn = TrackCrossingAvailable(piece->gameObject(), h, "Straight");
            }
        }
    }
    EnableTrackBuilderButton("Left", leftOn);
    EnableTrackBuilderButton("Right", rightOn);
    EnableTrackBuilderButton("Straight", straightOn);
}

bool LevelBuilder::NextStraightTrackCrossing(engine::Vector2 nextCell) const {
    if (!trackTransform) {
        return false;
    }
    for (engine::Transform* piece : trackTransform->children()) {
        if (OnCell(piece, nextCell)) {
            return true;
        }
    }
    return false;
}

// Not a pure query: for a straight it may change trackMaxHeight, and it does not refuse on height.
// For a turn with potentialHeight 2, a piece at 3 can be passed under and a flat one at 1 passed
// over, but a piece at 2 blocks it.
bool LevelBuilder::TrackCrossingAvailable(const engine::GameObject* existingTrack,
                                          float potentialHeight, const std::string& potentialType) {
    if (HasNestedPiece(existingTrack) || NameContains(existingTrack, "Turn")) {
        return false;
    }
    const float y = existingTrack->transform()->position().y;
    if (potentialType == "Left" || potentialType == "Right") {
        if (std::fabs(y - potentialHeight) < ONE_LEVEL) {
            return false;
        }
        return y > potentialHeight || NameContains(existingTrack, "Flat");
    }
    if (!NameContains(existingTrack, "Flat") && y > ONE_LEVEL) {
        // The straight must pass at least one level under the hill's base.
        trackMaxHeight = static_cast<int>(y);
    }
    return true;
}

void LevelBuilder::UpdateHeightButtons() {
    EnableHeightButton("Up", true, true);
    EnableHeightButton("Down", true, true);
    const float e = openEnd_.end.y;
    const int level = static_cast<int>(std::floor(e));
    // Bounds for hillHeight, in levels relative to the open end. With e = 2.2 and trackMaxHeight
    // 5, level is 2, maxUp is 2 and minDown is -2, so Down goes off at -2 (target 0) and Up at 2
    // (target 4).
    const int maxUp = static_cast<int>(std::floor(static_cast<float>(trackMaxHeight) - e));
    const int minDown = static_cast<int>(std::ceil(-e));
    if (hillHeight < minDown) {
        hillHeight = minDown;
    } else if (hillHeight > maxUp) {
        hillHeight = maxUp;
    }
    const int target = level + hillHeight;
    if (target <= 0) {
        EnableHeightButton("Down", false, false);
    }
    if (target >= trackMaxHeight - 1) {
        EnableHeightButton("Up", false, false);
    }
    const float h = e - 0.2f;
    if (trackTransform && NextStraightTrackCrossing(openEnd_.nextCell)) {
        for (engine::Transform* piece : trackTransform->children()) {
            if (!OnCell(piece, openEnd_.nextCell)) {
                continue;
            }
            const float y = piece->position().y;
            // Same level first: a piece there must not read as standing higher
            // through rounding.
            if (std::fabs(y - h) < SAME) {
                RefuseEverything("NoTrackOptions");
            } else if (y > h) {
                // Under a higher piece only a level straight is offered, so a slope chosen earlier
                // is reset and both buttons are locked.
                hillHeight = 0;
                EnableHeightButton("Up", false, false);
                EnableHeightButton("Down", false, false);
            } else if (NameContains(piece->gameObject(), "Flat")) {
                // The new piece has to end at least one level above the flat one. With h = 2, a
                // flat piece at 1 gives clearance 0, and one at 0 gives -1, which still allows one
                // step down.
                const int clearance = static_cast<int>(std::lround(y - h + 1.0f));
                if (hillHeight <= clearance) {
                    hillHeight = clearance;
                    EnableHeightButton("Down", false, false);
                    if (clearance + level >= trackMaxHeight - 1) {
                        EnableHeightButton("Up", false, false);
                    }
                }
            } else {
                RefuseEverything("NoTrackOptions");
            }
        }
    }
    UpdateHeightTextAndIcon();
}

// Compares completeLoopPos with points one step d from the centre of the next cell, where the
// earlier stage looked two steps out. For n = (4, 6) and d = (0, -1) these are (3, 6), (5, 6) and
// (4, 7).
void LevelBuilder::CheckForTrackCompleteMoves() {
    const engine::Vector2 n = openEnd_.nextCell;
    const engine::Vector2 d = openEnd_.back;
    const engine::Vector2 leftPoint = n + engine::Vector2(d.y, -d.x);
    const engine::Vector2 rightPoint = n + engine::Vector2(-d.y, d.x);
    const engine::Vector2 aheadPoint = n - d;
    debugPosition1 = {leftPoint.x, 0.3f, leftPoint.y};
    debugPosition2 = {rightPoint.x, 0.3f, rightPoint.y};
    debugPosition3 = {aheadPoint.x, 0.3f, aheadPoint.y};
    const engine::Vector2 target = Ground(completeLoopPos);
    const bool sameHeight = std::fabs(openEnd_.end.y - completeLoopPos.y) < SAME;
    const bool nextFree = !NextStraightTrackCrossing(n);
    bool sideClosing = false;
    const auto offerTurn = [&](const std::string& key) {
        EnableHeightButton("Up", false, true);
        EnableHeightButton("Down", false, true);
        EnableTrackBuilderButton("Left", key == "Left");
        EnableTrackBuilderButton("Right", key == "Right");
        EnableTrackBuilderButton("Straight", false);
        loopComplete = 1;
    };
    if (GroundDistance(leftPoint, target) < SAME) {
        sideClosing = true;
        if (sameHeight && nextFree) {
            offerTurn("Left");
        }
    }
    if (GroundDistance(rightPoint, target) < SAME) {
        sideClosing = true;
        if (sameHeight && nextFree) {
            offerTurn("Right");
        }
    }
    if (GroundDistance(aheadPoint, target) < SAME) {
        // The closing straight takes up the whole height difference, so the player gets no choice
        // of height: from an end at 2.2 to a closing point at 0.2, hillHeight becomes -2.
        hillHeight = static_cast<int>(std::lround(completeLoopPos.y - openEnd_.end.y));
        UpdateHeightTextAndIcon();
        EnableHeightButton("Up", false, true);
        EnableHeightButton("Down", false, true);
        EnableTrackBuilderButton("Straight", true);
        EnableTrackBuilderButton("Left", false);
        EnableTrackBuilderButton("Right", false);
        loopComplete = 1;
    }
    // The closing point lies beside the next cell, but height or an occupied cell rules out the
    // turn. The test relies on loopComplete being 0 before this stage, which sets it to 1 but does
    // not clear it.
    if (sideClosing && loopComplete == 0) {
        DisableAllBuildTrackButtons();
        specialTrackMessage = true;
        if (buildManager) {
            buildManager->ShowBuilderMessage("TrackBlocksLoop");
        }
    }
}

// Sets specialTrackMessage even when ShowRuleMessage shows nothing, so UpdateBuilderButtons does
// not put the usual tip line back.
void LevelBuilder::RefuseEverything(const std::string& message) {
    DisableAllBuildTrackButtons();
    specialTrackMessage = true;
    ShowRuleMessage(message);
}

// The rules' own messages belong to track placing; the scenery tools keep
// their tip line.
void LevelBuilder::ShowRuleMessage(const std::string& message) {
    if (buildManager && buildManager->builderState == "PlacingTrack") {
        buildManager->ShowBuilderMessage(message);
    }
}

}  // namespace loopvard
