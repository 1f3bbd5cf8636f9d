/*
 * Finds track pieces by walking the children of "Track" and comparing positions and name
 * fragments; no index is kept, so a lookup reflects the scene as it stands. GetSceneTransform
 * underlies these searches, and GetTrackName turns an object's name into the kind that
 * GetTrackPrefab maps to a template. Removal first moves the object under "DestroyedObjects",
 * which takes it out of later searches even while its dust still plays. ReplaceCrossing joins both
 * halves: it removes a crossing and builds the kept piece's kind again directly under "Track".
 */
#include <array>

#include "builder/BuildManager.h"
#include "builder/LevelBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "level/TrackNatureMovement.h"

// The builder's lookups of pieces by position, and removal.

namespace loopvard {

namespace {

// The order is shared with the template array in GetTrackPrefab: index 2 is Hill1m in both, so a
// kind added here needs its template at the same index there.
constexpr std::array<std::string_view, 6> TRACK_KINDS = {"StraightFlat", "TurnFlat", "Hill1m",
                                                         "Hill2m",       "Hill3m",   "Hill4m"};

// Height is left out, so two pieces stacked at a crossing are at distance 0.
float GroundDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2(a.x - b.x, a.z - b.z).magnitude();
}

}  // namespace

// The parent of builderXform is taken as the scene; the search for a root named "Scene" is only
// the fallback when that gives nothing.
engine::Transform* BuildManager::GetSceneTransform(std::string_view xformName) const {
    engine::Transform* scene = builderXform ? builderXform->parent() : nullptr;
    if (scene == nullptr) {
        engine::GameObject* root = FindRootObject("Scene");
        scene = root != nullptr ? root->transform() : nullptr;
    }
    return FindChildNamed(scene, xformName);
}

CoasterMenuManager* BuildManager::GetCoasterMenuManager() const {
    return FindInRoot<CoasterMenuManager>("Canvas");
}

// The distance includes height, which tells the upper and lower piece of a crossing apart although
// they share x and z. Null means that no piece lies within the threshold.
engine::GameObject* BuildManager::FindTrackByPosition(engine::Vector3 trackPos) const {
    engine::Transform* track = GetSceneTransform("Track");
    if (track == nullptr) {
        return nullptr;
    }
    for (engine::Transform* piece : track->children()) {
        if (engine::Vector3::Distance(piece->position(), trackPos) < SAME_DISTANCE_THRESHOLD) {
            return piece->gameObject();
        }
        // The lower piece of a crossing is a child of the upper one, so a walk over the direct
        // children of "Track" alone would miss it.
        for (engine::Transform* nested : piece->children()) {
            if (NameContains(nested->gameObject(), "TrackContainer") &&
                engine::Vector3::Distance(nested->position(), trackPos) < SAME_DISTANCE_THRESHOLD) {
                return nested->gameObject();
            }
        }
    }
    return nullptr;
}

// Finds the upper piece of a crossing by geometry, not by the parent link: for a child at (2, 0,
// 4), a piece at (2, 1, 4) matches, being at ground distance 0 and strictly higher.
engine::GameObject* BuildManager::TrackParentXform(const engine::GameObject* childTrack) const {
    engine::Transform* track = GetSceneTransform("Track");
    if (track == nullptr || childTrack == nullptr) {
        return nullptr;
    }
    const engine::Vector3 at = childTrack->transform()->position();
    for (engine::Transform* piece : track->children()) {
        if (piece->gameObject() != childTrack &&
            GroundDistance(piece->position(), at) < SAME_DISTANCE_THRESHOLD &&
            piece->position().y > at.y) {
            return piece->gameObject();
        }
    }
    return nullptr;
}

// Without any history the last child of "Track" stands in for the newest piece. Otherwise the
// newest "AddTrack" record decides, and its lookup result is returned even when null; older
// records are not tried.
engine::GameObject* BuildManager::FindMostRecentTrack() const {
    if (playerHistoryList.empty()) {
        engine::Transform* track = GetSceneTransform("Track");
        if (track == nullptr || track->childCount() == 0) {
            return nullptr;
        }
        return track->GetChild(track->childCount() - 1)->gameObject();
    }
    for (auto record = playerHistoryList.rbegin(); record != playerHistoryList.rend(); ++record) {
        if (record->moveType.find("AddTrack") != std::string::npos) {
            return FindTrackByPosition(record->currentPosition);
        }
    }
    return nullptr;
}

// The returned view points into the constant table, so it stays valid after the track object is
// gone. It is empty for null or for a name that holds none of the kinds.
std::string_view BuildManager::GetTrackName(const engine::GameObject* track) {
    if (track != nullptr) {
        for (std::string_view kind : TRACK_KINDS) {
            if (NameContains(track, kind)) {
                return kind;
            }
        }
    }
    return {};
}

// The pointer refers to a member of the game manager and is not owned by the caller. An unknown
// kind is an empty view, which equals no table entry and so ends in null.
const engine::Recipe* BuildManager::GetTrackPrefab(const engine::GameObject* track) const {
    if (!gameManager) {
        return nullptr;
    }
    const std::array<const engine::Recipe*, 6> templates = {
        &gameManager->flatStraightTrack, &gameManager->flatTurnTrack, &gameManager->hill1mTrack,
        &gameManager->hill2mTrack,       &gameManager->hill3mTrack,   &gameManager->hill4mTrack};
    const std::string_view kind = GetTrackName(track);
    for (std::size_t i = 0; i < TRACK_KINDS.size(); ++i) {
        if (kind == TRACK_KINDS[i]) {
            return templates[i];
        }
    }
    return nullptr;
}

void BuildManager::ReplaceCrossing(engine::GameObject* existingCrossing,
                                   engine::GameObject* trackToKeep) {
    const engine::Recipe* prefab = GetTrackPrefab(trackToKeep);
    engine::Transform* track = GetSceneTransform("Track");
    // Everything that can fail is checked before the old crossing is touched, so an early return
    // leaves the track unchanged.
    if (existingCrossing == nullptr || prefab == nullptr || !*prefab || track == nullptr) {
        return;
    }
    // Kind, position and yaw are read before the removal below reparents the crossing, which would
    // carry along a kept piece hanging under it.
    const std::string kind(GetTrackName(trackToKeep));
    const engine::Vector3 position = trackToKeep->transform()->position();
    const float yaw = trackToKeep->transform()->eulerAngles().y;
    AnimateDestroy(existingCrossing);
    engine::GameObject* piece =
        engine::Instantiate(*prefab, position, engine::Quaternion::Euler(0, yaw, 0), track);
    gameManager->SetTrackMesh(piece);
    gameManager->BuildSupportForTrack(position, piece, yaw, kind);
}

// Creates the holder on first need, beside "Track" under the same parent, so that
// GetSceneTransform can find it again on the next call.
engine::Transform* BuildManager::DestroyedObjects() {
    if (engine::Transform* destroyed = GetSceneTransform("DestroyedObjects")) {
        return destroyed;
    }
    engine::Transform* track = GetSceneTransform("Track");
    engine::Transform* scene = track != nullptr ? track->parent() : nullptr;
    return engine::GameObject::Create("DestroyedObjects", scene)->transform();
}

void BuildManager::AnimateDestroy(engine::GameObject* objectToRemove) {
    if (objectToRemove == nullptr) {
        return;
    }
    // Reparenting comes before the animation so that position lookups and child counts no longer
    // meet a piece that is on its way out.
    objectToRemove->transform()->SetParent(DestroyedObjects());
    if (NameContains(objectToRemove, "Track")) {
        if (auto* piece = objectToRemove->GetComponent<RotateTrack>()) {
            piece->PlayDustThenDestroy();
        }
    } else if (NameContains(objectToRemove, "Tunnel") || NameContains(objectToRemove, "Tree") ||
               NameContains(objectToRemove, "Rock")) {
        if (auto* item = objectToRemove->GetComponent<TrackNatureMovement>()) {
            item->StartRoutine(item->PlayDustThenDestroy(true));
        }
    }
}

// The variant without dust; the object must not be null. It leaves its old parent first, so
// searches stop finding it whenever the destruction itself takes effect.
void BuildManager::RemoveAtOnce(engine::GameObject* object) {
    object->transform()->SetParent(DestroyedObjects());
    engine::Destroy(object);
}

engine::Routine BuildManager::UpdateBuilderButtonsNextFrame() {
    co_await engine::NextFrame{};
    // The placer is looked up after the wait, so no pointer is carried across the frame.
    if (auto* placer = GetComponent<LevelBuilder>()) {
        placer->UpdateBuilderButtons();
    }
}

// The tolerance is exclusive and absolute: 1.0 and 1.005 count as equal, 1.0 and 1.02 do not.
bool BuildManager::FloatsSameValue(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

}  // namespace loopvard
