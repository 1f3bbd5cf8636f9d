/*
 * Turns a button press into a new piece joined to the open end of the track. LevelBuilderPress
 * sorts the press by name; for a piece, InstatiateTrack calls GetNextTrackDirection, which
 * refreshes the open end, then picks recipe, position and yaw and has the piece built, supported
 * and meshed. These steps share lastTrackEndPosition, hillHeight and openEnd_.found, and the
 * position counts only while the flag is set. Awake has to run first, since the others work
 * through the handles it fills.
 */
#include "builder/LevelBuilder.h"

#include <cmath>

#include "builder/BuildManager.h"
#include "builder/BuilderMenuManager.h"
#include "builder/BuilderSaveLoadMenu.h"
#include "builder/NatureBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

// The track placer: the open end and placing the next piece.

namespace loopvard {

namespace {

constexpr float PIECE_BELOW_END = 0.2f;  // a piece's origin under its ends
// The offset along the heading must exceed this while the other axis stays under
// SAME_POSITION_DISTANCE, so a diagonal such as (0.7, 0.7) has no heading.
constexpr float HEADING_THRESHOLD = 0.5f;

enum class Heading { None, PlusX, MinusX, PlusZ, MinusZ };

// `back` points from the open end into the newest piece, so travel goes the opposite way: an end
// at x 3 and a centre at x 2 give (-1, 0) and PlusX. The vector's y holds world Z.
Heading HeadingOf(engine::Vector2 back) {
    constexpr float TOLERANCE = LevelBuilder::SAME_POSITION_DISTANCE;
    if (back.x < -HEADING_THRESHOLD && std::fabs(back.y) < TOLERANCE)
        return Heading::PlusX;
    if (back.x > HEADING_THRESHOLD && std::fabs(back.y) < TOLERANCE)
        return Heading::MinusX;
    if (back.y < -HEADING_THRESHOLD && std::fabs(back.x) < TOLERANCE)
        return Heading::PlusZ;
    if (back.y > HEADING_THRESHOLD && std::fabs(back.x) < TOLERANCE)
        return Heading::MinusZ;
    return Heading::None;
}

// Yaws by heading: left turn, right turn, hill up.
struct HeadingYaws {
    float left;
    float right;
    float up;
};

// For each real heading the left yaw is the hill yaw less 90 and the right yaw is the hill yaw
// plus 180, modulo 360: for MinusX, 270 gives 180 and 90. A changed row should keep that relation.
HeadingYaws YawsFor(Heading heading) {
    switch (heading) {
        case Heading::PlusX:
            return {0, 270, 90};
        case Heading::MinusX:
            return {180, 90, 270};
        case Heading::PlusZ:
            return {270, 180, 0};
        case Heading::MinusZ:
            return {90, 0, 180};
        case Heading::None:
            break;
    }
    return {0, 0, 0};
}

// Either end of the curve counts, and an unset end does not match.
bool TouchesPoint(const engine::GameObject* piece, engine::Vector3 point) {
    const auto* curve = piece->GetComponent<BezierCurve>();
    if (curve == nullptr) {
        return false;
    }
    const auto near = [&](const engine::Handle<engine::Transform>& end) {
        return end && engine::Vector3::Distance(end->position(), point) <
                          LevelBuilder::SAME_POSITION_DISTANCE;
    };
    return near(curve->startPoint) || near(curve->endPoint);
}

}  // namespace

// Handles stay empty when Canvas or Scene is missing, which is why the placer tests them before
// use.
void LevelBuilder::Awake() {
    if (engine::GameObject* canvas = FindRootObject("Canvas")) {
        buildTrackButtons =
            canvas->transform()->Find("BuilderMenu/LowerRightContainer/BuildTrackButtonsContainer");
    }
    if (engine::GameObject* scene = FindRootObject("Scene")) {
        trackTransform = FindChildNamed(scene->transform(), "Track");
    }
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
    buildManager = FindInRoot<BuildManager>("RuntimeScripts");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
}

void LevelBuilder::UpdateLastTrackEndPosition() {
    // Cleared before the early returns, so a failed refresh cannot leave the previous end looking
    // current.
    openEnd_.found = false;
    if (!buildManager || !trackTransform || trackTransform->childCount() == 0) {
        return;
    }
    // With no moves recorded, the track's last child stands in as the newest piece.
    const bool noHistory = buildManager->playerHistoryList.empty();
    engine::GameObject* newest =
        noHistory ? trackTransform->GetChild(trackTransform->childCount() - 1)->gameObject()
                  : buildManager->FindMostRecentTrack();
    const auto* curve = newest != nullptr ? newest->GetComponent<BezierCurve>() : nullptr;
    if (curve == nullptr || !curve->startPoint || !curve->endPoint) {
        return;
    }
    const engine::Vector3 endPoint = curve->endPoint->position();
    bool touched = false;
    for (engine::Transform* piece : trackTransform->children()) {
        touched = IsTrackConnectedToEndOfLastPlacedTrack(piece->gameObject(), newest, endPoint);
        for (engine::Transform* nested : piece->children()) {
            // A piece may keep its track in a nested container with a curve of its own, so that is
            // tested too.
            if (!touched && NameContains(nested->gameObject(), "TrackContainer")) {
                touched =
                    IsTrackConnectedToEndOfLastPlacedTrack(nested->gameObject(), newest, endPoint);
            }
        }
        if (touched) {
            break;
        }
    }
    // An endPoint that another piece touches is the joined end, which leaves startPoint open. If
    // nothing touches it, as with a single piece, endPoint is the open one.
    lastTrackEndPosition = touched ? curve->startPoint->position() : endPoint;
    if (noHistory) {
        // The point that closes the loop is taken from the first child only while the history is
        // empty; later refreshes leave it alone.
        const auto* station =
            trackTransform->GetChild(0)->gameObject()->GetComponent<BezierCurve>();
        if (station != nullptr && station->startPoint) {
            completeLoopPos = station->startPoint->position();
        }
    }
    debugPosition = lastTrackEndPosition;
    openEnd_.found = true;
}

engine::Vector2 LevelBuilder::GetNextTrackDirection() {
    UpdateLastTrackEndPosition();
    engine::GameObject* newest = buildManager ? buildManager->FindMostRecentTrack() : nullptr;
    // Failure shows in the cleared flag, not in the zero vector, so callers check openEnd_.found.
    if (!openEnd_.found || newest == nullptr) {
        openEnd_.found = false;
        return {};
    }
    const engine::Vector3 centre = newest->transform()->position();
    return {centre.x - lastTrackEndPosition.x, centre.z - lastTrackEndPosition.z};
}

// Mirrors the newest piece's centre across the open end: end (3, 0) and direction (-1, 0) give (4,
// 0). It uses the stored end as it stands, so GetNextTrackDirection must have succeeded first.
engine::Vector2 LevelBuilder::GetNextTrackXZPos(engine::Vector2 direction) const {
    return {lastTrackEndPosition.x - direction.x, lastTrackEndPosition.z - direction.y};
}

bool LevelBuilder::IsTrackConnectedToEndOfLastPlacedTrack(const engine::GameObject* testTrack,
                                                          const engine::GameObject* lastPlacedTrack,
                                                          engine::Vector3 point) {
    // The last piece touches its own end, so without this exclusion its end would look joined even
    // on a lone piece.
    return testTrack != lastPlacedTrack && TouchesPoint(testTrack, point);
}

// Returns the new piece's origin, or zero when nothing was placed. Turns ignore hillHeight; a
// straight becomes a hill when it is not 0.
engine::Vector3 LevelBuilder::InstatiateTrack(const std::string& trackType, bool addMoveToHistory) {
    const bool turn = trackType == "TurnLeft" || trackType == "TurnRight";
    if (!turn && trackType != "Straight") {
        return engine::Vector3::zero();
    }
    // Must come before the new piece is added: with an empty history the track's last child is the
    // one measured.
    const engine::Vector2 back = GetNextTrackDirection();
    if (!openEnd_.found || !gameManager || !buildManager || !trackTransform) {
        return engine::Vector3::zero();
    }
    GameManager& session = *gameManager;
    const engine::Vector3 end = lastTrackEndPosition;
    // End (3, 1, 0) with back (-1, 0) gives (4, 0.8, 0).
    engine::Vector3 position(end.x - back.x, end.y - PIECE_BELOW_END, end.z - back.y);
    const HeadingYaws yaws = YawsFor(HeadingOf(back));
    const engine::Recipe* recipe = nullptr;
    std::string supportType;
    std::string moveType;
    float yaw = 0.0f;
    if (turn) {
        recipe = &session.flatTurnTrack;
        supportType = "TurnFlat";
        moveType = trackType;
        yaw = trackType == "TurnLeft" ? yaws.left : yaws.right;
    } else if (hillHeight == 0) {
        recipe = &session.flatStraightTrack;
        supportType = "StraightFlat";
        moveType = "StraightFlat";
        // A flat straight needs only its axis, not its heading: 90 along X, otherwise 0.
        yaw = std::fabs(back.y) < SAME_POSITION_DISTANCE ? 90.0f : 0.0f;
    } else {
        const engine::Recipe* hills[] = {&session.hill1mTrack, &session.hill2mTrack,
                                         &session.hill3mTrack, &session.hill4mTrack};
        // hillHeight is not 0 here, so levels runs from 1 to 4 and the index from 0 to 3. A height
        // of -2 gives hill2mTrack, "Hill2m" and "AddTrack2Dn".
        const int levels = std::min(std::abs(hillHeight), 4);
        recipe = hills[levels - 1];
        supportType = "Hill" + std::to_string(levels) + "m";
        moveType = "AddTrack" + std::to_string(levels) + (hillHeight > 0 ? "Up" : "Dn");
        yaw = yaws.up;
        // A descent is the climbing piece turned round and lowered: from an end at height 3, a
        // hillHeight of -2 puts the origin at 0.8, and a yaw of 270 becomes 450, then 90.
        if (hillHeight < 0) {
            position.y += static_cast<float>(hillHeight);
            yaw = std::fmod(yaw + 180.0f, 360.0f);
        }
    }
    // An unset recipe stops here, before the history gains a move with no piece behind it.
    if (!*recipe) {
        return engine::Vector3::zero();
    }
    engine::GameObject* piece = engine::Instantiate(
        *recipe, position, engine::Quaternion::Euler(0, yaw, 0), trackTransform);
    if (addMoveToHistory) {
        buildManager->AddMoveToHistory(moveType, position, engine::Vector3::zero());
    }
    session.BuildSupportForTrack(position, piece, yaw, supportType);
    session.SetTrackMesh(piece);
    // Comes last, once the piece and any history entry are in place, because placing it moved the
    // open end.
    UpdateBuilderButtons();
    return position;
}

void LevelBuilder::PlayDustParticles(engine::Vector3 position) {
    if (!buildManager) {
        return;
    }
    engine::GameObject* piece = buildManager->FindTrackByPosition(position);
    if (piece == nullptr) {
        return;
    }
    engine::GameObject* upper = buildManager->TrackParentXform(piece);
    // The effect is played on the parent when TrackParentXform gives one, otherwise on the piece
    // itself.
    engine::GameObject* target = upper != nullptr ? upper : piece;
    if (auto* motion = target->GetComponent<RotateTrack>()) {
        motion->PlayDustParticles();
    }
}

void LevelBuilder::LevelBuilderPress(const std::string& buttonType) {
    const bool piece =
        buttonType == "Straight" || buttonType == "TurnLeft" || buttonType == "TurnRight";
    const bool known = piece || buttonType == "TrackUp" || buttonType == "TrackDown" ||
                       buttonType == "Tunnels" || buttonType == "Trees" || buttonType == "Rocks" ||
                       buttonType == "DeleteNature" || buttonType == "Ride" ||
                       buttonType == "Camera" || buttonType == "OpenSaveMenu";
    // Unknown names leave before the sound and the vibration.
    if (!known) {
        return;
    }
    if (audioManager) {
        if (piece) {
            audioManager->PlayCoasterClick();
        } else if (buttonType == "Camera") {
            audioManager->PlayCameraSwipe();
        } else {
            audioManager->PlayButtonClick();
        }
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    auto* tools = GetComponent<NatureBuilder>();
    if (piece) {
        // The first piece press while this is 1 moves it to 2, so PlacingNature is not called
        // again on later presses unless it returns to 1.
        if (loopComplete == 1) {
            loopComplete = 2;
            if (buildManager) {
                buildManager->PlacingNature();
            }
        }
        PlayDustParticles(InstatiateTrack(buttonType, true));
    } else if (buttonType == "TrackUp" || buttonType == "TrackDown") {
        MoveHeightUp(buttonType == "TrackUp");
    } else if (tools != nullptr && buttonType == "Tunnels") {
        tools->TunnelsPress();
    } else if (tools != nullptr && buttonType == "Trees") {
        tools->TreesPress();
    } else if (tools != nullptr && buttonType == "Rocks") {
        tools->RocksPress();
    } else if (tools != nullptr && buttonType == "DeleteNature") {
        tools->DeletePress();
    } else if (buttonType == "OpenSaveMenu") {
        if (BuilderSaveLoadMenu* slots = GetBuilderSaveLoadMenu()) {
            slots->OpenBuilderSaveMenu();
        }
    } else if (BuilderMenuManager* menu = GetBuilderMenuManager()) {
        // Without a NatureBuilder the tool names also fall through to this branch, where they
        // match neither case and do nothing.
        if (buttonType == "Ride") {
            menu->RideButtonPressed();
        } else if (buttonType == "Camera") {
            menu->CameraPress();
        }
    }
}

// One press is one level: two Up presses from 0 give 2, and the next straight is then built from
// hill2mTrack.
void LevelBuilder::MoveHeightUp(bool moveUp) {
    hillHeight += moveUp ? 1 : -1;
    UpdateBuilderButtons();
}

BuilderMenuManager* LevelBuilder::GetBuilderMenuManager() const {
    engine::GameObject* canvas = FindRootObject("Canvas");
    engine::Transform* menu =
        canvas != nullptr ? FindChildNamed(canvas->transform(), "BuilderMenu") : nullptr;
    return menu != nullptr ? menu->gameObject()->GetComponent<BuilderMenuManager>() : nullptr;
}

BuilderSaveLoadMenu* LevelBuilder::GetBuilderSaveLoadMenu() const {
    // The menu may sit under whichever root of the active scene; the first match in root order is
    // used.
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (auto* menu = root->GetComponentInChildren<BuilderSaveLoadMenu>(true)) {
            return menu;
        }
    }
    return nullptr;
}

}  // namespace loopvard
