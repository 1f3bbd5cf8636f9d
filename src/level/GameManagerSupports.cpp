/*
 * Stands support columns under track pieces and keeps pieces and supports in the chosen skin.
 * BuildSupportForTrack finds pieces that cross at one spot, joins them under the upper one and
 * gives the pair a single column. UpdateTrackMeshes later reskins what stands: track and middle
 * supports switch meshes in place, while floor supports have a recipe per skin and are replaced a
 * frame later by ReplaceFloorSupprts. The skin number comes from the saved values and indexes the
 * mesh children as well as TRACK_SKINS.
 */
#include <algorithm>
#include <vector>

#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "level/SupportColumn.h"
#include "level/TrackSkins.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

// Without saved values, skin 0 is used.
int ChosenSkinNumber() {
    return GameValues::instance ? TrackSkinNumber(GameValues::instance->lastTrackUsed) : 0;
}

float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    // Heights are set to zero, so only the ground distance counts: (0, 5, 0) and (3, 1, 4) are 5
    // apart.
    return engine::Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

}  // namespace

void GameManager::BuildSupportForTrack(engine::Vector3 trackLocation,
                                       engine::GameObject* trackObject, float trackRotation,
                                       const std::string& trackType) {
    // Describes a column for a lone piece, reaching up to its own height. The loop below changes
    // it when the piece turns out to be part of a crossing.
    SupportColumnRequest column{.x = trackLocation.x,
                                .z = trackLocation.z,
                                .columnTop = trackLocation.y,
                                .turn = trackRotation,
                                .straight = IsStraightTrack(trackType),
                                .trackMaxHeight = trackMaxHeight};
    engine::GameObject* owner = trackObject;
    if (engine::Transform* track = GetTrackTransform()) {
        // Pieces leave "Track" while it is walked.
        const std::vector<engine::Transform*> pieces = track->children();
        for (engine::Transform* other : pieces) {
            const engine::Vector3 at = other->position();
            // Keeps only pieces at the same spot but at another height. The new piece may itself
            // be in the list, and its height difference of zero rules it out.
            if (engine::Mathf::Abs(at.y - trackLocation.y) <= SAME_POSITION_DISTANCE ||
                HorizontalDistance(at, trackLocation) >= SAME_POSITION_DISTANCE) {
                continue;
            }
            for (engine::Transform* child : other->children()) {
                // One column will carry both pieces, so the other piece's old supports must go.
                // Leaving off the first letter matches both "Support" and "support".
                if (NameContains(child->gameObject(), "upport")) {
                    engine::Destroy(child->gameObject());
                }
            }
            // The upper piece becomes parent and owner. A new piece at height 1 below one at 3
            // gives a top of 3, a crossing at 1 and 90 degrees added to the turn. With the heights
            // swapped, the new piece stays owner with its own top and turn, and just the crossing
            // height is set.
            if (at.y > trackLocation.y) {
                trackObject->transform()->SetParent(other, true);
                column.columnTop = at.y;
                owner = other->gameObject();
                column.turn += 90.0f;
                column.crossingHeight = trackLocation.y;
            } else {
                other->SetParent(trackObject->transform(), true);
                column.crossingHeight = at.y;
            }
        }
    }

    const int skin = ChosenSkinNumber();
    const BottomSupportTypes floor = GetFloorSupportPrefabs(trackType);
    for (const SupportPlacement& placement : PlanSupportColumn(column)) {
        const engine::Recipe* recipe = nullptr;
        switch (placement.kind) {
            case SupportKind::StraightMiddle:
                recipe = &straightMiddleSupports;
                break;
            case SupportKind::StraightTunnel:
                recipe = &straightTunnelSupports;
                break;
            case SupportKind::TurnMiddle:
                recipe = &turnMiddleSupports;
                break;
            case SupportKind::StraightFloor:
                recipe = &floor.straightFloorSupport;
                break;
            case SupportKind::TurnFloor:
                recipe = &floor.turnFloorSupport;
                break;
        }
        // A part without a recipe is left out, and the rest of the column is still built.
        if (recipe == nullptr || !*recipe) {
            continue;
        }
        engine::GameObject* support = engine::Instantiate(
            *recipe, placement.position, engine::Quaternion::Euler(0.0f, placement.yaw, 0.0f),
            owner->transform());
        const bool floorSupport = placement.kind == SupportKind::StraightFloor ||
                                  placement.kind == SupportKind::TurnFloor;
        // Floor supports already come in the right skin from GetFloorSupportPrefabs, so only the
        // other kinds need their mesh switched.
        if (!floorSupport) {
            SetSupportSkin(support, skin);
        }
    }
}

void GameManager::SetTrackMesh(engine::GameObject* trackObject) {
    if (auto* rotateTrack = trackObject->GetComponentInChildren<RotateTrack>(true)) {
        rotateTrack->SetTrackMesh(ChosenSkinNumber());
    }
}

int GameManager::GetTrackMeshNumber(std::string_view trackName) {
    return TrackSkinNumber(trackName);
}

GameManager::BottomSupportTypes GameManager::GetFloorSupportPrefabs(
    const std::string& trackType) const {
    (void)trackType;
    // Skins count from 0 and the members from 1, so skin 1 takes the pair ending in 2. Skin 0 and
    // unexpected numbers use the first pair. The track type has no influence, which is why
    // UpdateTrackMeshes can pass an empty one.
    switch (ChosenSkinNumber()) {
        case 1:
            return {straightBottomSupports2, turnBottomSupports2};
        case 2:
            return {straightBottomSupports3, turnBottomSupports3};
        case 3:
            return {straightBottomSupports4, turnBottomSupports4};
        default:
            return {straightBottomSupports1, turnBottomSupports1};
    }
}

bool GameManager::IsStraightTrack(std::string_view trackType) {
    // Hills count as straight. "TurnFlat" and unknown names do not.
    return trackType == "StraightFlat" || trackType == "Hill1m" || trackType == "Hill2m" ||
           trackType == "Hill3m" || trackType == "Hill4m";
}

void GameManager::SetSupportSkin(engine::GameObject* support, int meshNumber) {
    engine::Transform* meshes = FindChildNamed(support->transform(), "MeshContainer");
    if (meshes == nullptr) {
        return;
    }
    for (int i = 0; i < meshes->childCount(); ++i) {
        // The children of the mesh container must stand in skin order, since the child index is
        // compared with the skin number. A number beyond the last child hides them all.
        meshes->GetChild(i)->gameObject()->SetActive(i == meshNumber);
    }
}

// Returns true when a reskin was carried out, and false when there is no track or the skin already
// fits.
bool GameManager::UpdateTrackMeshes() {
    engine::Transform* track = GetTrackTransform();
    if (track == nullptr || track->childCount() == 0) {
        return false;
    }
    const int skin = ChosenSkinNumber();
    auto* first = track->GetChild(0)->gameObject()->GetComponent<RotateTrack>();
    // The first piece speaks for the whole track, so pieces must be reskinned together and not one
    // at a time.
    if (first != nullptr && first->GetTrackMesh() == skin) {
        return false;
    }
    const BottomSupportTypes floor = GetFloorSupportPrefabs("");
    const std::vector<engine::Transform*> pieces = track->children();
    for (engine::Transform* piece : pieces) {
        SetTrackMesh(piece->gameObject());
        const std::vector<engine::Transform*> parts = piece->children();
        for (engine::Transform* part : parts) {
            engine::GameObject* object = part->gameObject();
            if (NameContains(object, "Middle") && NameContains(object, "Supports")) {
                SetSupportSkin(object, skin);
            } else if (NameContains(object, "StraightFlat")) {
                SetTrackMesh(object);
            } else if (NameContains(object, "SupportsTunnel")) {
                SetSupportSkin(object, skin);
            } else if (NameContains(object, "BottomSupports")) {
                const engine::Recipe& replacement = NameContains(object, "Turn")
                                                        ? floor.turnFloorSupport
                                                        : floor.straightFloorSupport;
                // Position and angles are read now, while the old support still exists, because
                // the routine destroys it before placing the new one.
                StartRoutine(ReplaceFloorSupprts(object, replacement, part->position(),
                                                 part->eulerAngles(), piece));
            }
        }
    }
    return true;
}

// Takes handles and not plain pointers, since the level may be cleared during the one-frame wait.
// Both are tested again afterwards, and if the piece has gone, no new support is made.
engine::Routine GameManager::ReplaceFloorSupprts(
    engine::Handle<engine::GameObject> objectToDestroy, engine::Recipe objectToSpawn,
    engine::Vector3 position, engine::Vector3 eulerAngles,
    engine::Handle<engine::Transform> parentTransform) {
    co_await engine::NextFrame{};
    engine::GameObject* old = objectToDestroy;
    if (old != nullptr) {
        engine::Destroy(old);
    }
    if (!parentTransform || !objectToSpawn) {
        co_return;
    }
    engine::GameObject* replacement = engine::Instantiate(
        objectToSpawn, position, engine::Quaternion::Euler(eulerAngles), parentTransform);
    // The piece keeps the new support and its shadow on the ground as it moves.
    if (auto* rotateTrack = parentTransform->gameObject()->GetComponent<RotateTrack>()) {
        rotateTrack->ReplaceFloorSupport(old, replacement);
    }
}

void GameManager::PlayAllTrackDustParticles() {
    engine::Transform* track = GetTrackTransform();
    if (track == nullptr) {
        return;
    }
    for (engine::Transform* piece : track->children()) {
        if (auto* rotateTrack = piece->gameObject()->GetComponent<RotateTrack>()) {
            rotateTrack->PlayDustParticles();
        }
    }
}

engine::JsonValue GameManager::PieceSkinsJson() const {
    engine::JsonValue skins = engine::JsonValue::MakeArray();
    std::vector<int> seen;
    if (engine::Transform* track = GetTrackTransform()) {
        for (engine::Transform* piece : track->children()) {
            auto* rotateTrack = piece->gameObject()->GetComponent<RotateTrack>();
            // A piece without the component gets -1, which the range test below filters out.
            const int skin = rotateTrack != nullptr ? rotateTrack->GetTrackMesh() : -1;
            // Lists each skin once, in the order first met: pieces with skins 2, 0, 2 give the
            // names of 2 and 0. The range test also protects the lookup in TRACK_SKINS.
            if (skin < 0 || skin >= static_cast<int>(TRACK_SKINS.size()) ||
                std::find(seen.begin(), seen.end(), skin) != seen.end()) {
                continue;
            }
            seen.push_back(skin);
            skins.Push(std::string(TRACK_SKINS[static_cast<std::size_t>(skin)].name));
        }
    }
    return skins;
}

}  // namespace loopvard
