/*
 * Turns presses in the "PlacingNature" state into tunnels on track pieces, and presses on scenery
 * into removals while the "Delete" tool is active. A track press passes the height, hill and
 * occupancy checks in TrackPressed before PlaceTunnelOn picks a recipe from the piece's shape, yaw
 * and world. The three scenery presses share DeleteNature, which records the undo step before
 * AnimateDestroy takes the item away. Both directions write to the builder's move history, and
 * positions are what later identify an item under "TrackNature".
 */
#include <cmath>

#include "builder/BuildManager.h"
#include "builder/NatureBuilder.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

// The builder's tunnels on track pieces and the removal of scenery.

namespace loopvard {

namespace {

// A piece at this height or above gets no tunnel: a y of 0.5 passes, a y of 1 is refused.
constexpr float GROUND_LEVEL_LIMIT = 0.99f;
// Tunnels match within a wider radius than other scenery, for which FindNatureByPosition asks for
// a nearly exact position.
constexpr float TUNNEL_DISTANCE = 0.5f;
constexpr float ITEM_DISTANCE = 0.01f;

// A piece's yaw as a quarter turn 0, 90, 180 or 270: world angles come back
// with rounding noise, and 359.99 is the same turn as 0.
int QuarterTurn(float yaw) {
    // fmod keeps the sign of its first argument, so 360 is added and the remainder taken again:
    // -90 becomes 270.
    const float turned = std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f);
    // Rounding can yield 4, which the remainder folds back to 0: 359.99 / 90 rounds to 4 and gives
    // 0, while 100 / 90 rounds to 1 and gives 90.
    return static_cast<int>(std::lround(turned / 90.0f)) % 4 * 90;
}

}  // namespace

// Acts only while the "Tunnels" tool is active. The general message comes first, and a refusal
// follows it with its own message and, where the piece has a RotateTrack, that component's refusal
// response.
void BuildManager::TrackPressed(engine::GameObject* piece) {
    auto* tools = GetComponent<NatureBuilder>();
    if (piece == nullptr || builderState != "PlacingNature" || tools == nullptr ||
        tools->activeNatureButton != "Tunnels") {
        return;
    }
    ShowBuilderMessage("Tunnels");
    const engine::Vector3 at = piece->transform()->position();
    auto* refusal = piece->GetComponent<RotateTrack>();
    // Hills are refused by name as well as by height, since a hill piece may itself sit below the
    // limit.
    if (at.y >= GROUND_LEVEL_LIMIT || NameContains(piece, "Hill")) {
        ShowBuilderMessage("TunnelRules");
        if (refusal != nullptr) {
            refusal->PressNotAvailable();
        }
        return;
    }
    if (IsTunnelPlacedHere(at.x, at.z)) {
        ShowBuilderMessage("TunnelHere");
        if (refusal != nullptr) {
            refusal->PressNotAvailable();
        }
        return;
    }
    PlaceTunnelOn(piece);
}

// Expects a piece that TrackPressed has already accepted; it repeats none of those checks.
void BuildManager::PlaceTunnelOn(engine::GameObject* piece) {
    if (!gameManager) {
        return;
    }
    GameManager& session = *gameManager;
    const bool seaside = session.currentWorldNumber == 1;
    const int yaw = QuarterTurn(piece->transform()->eulerAngles().y);
    engine::Vector3 at = piece->transform()->position();
    // The tunnel stands on the ground whatever small height the piece has.
    at.y = 0.0f;
    const engine::Recipe* recipe = nullptr;
    if (NameContains(piece, "Turn")) {
        struct TurnTunnel {
            int yaw;
            const engine::Recipe* recipe;
            const char* offsetKey;
        };
        // A turn looks different in each of the four quarter turns, so each has its own recipe.
        // QuarterTurn returns exactly one of these yaws, so one row matches.
        const TurnTunnel tunnels[] = {{0, &session.turnTunnel01, "Turn1"},
                                      {90, &session.turnTunnel03, "Turn3"},
                                      {180, &session.turnTunnel04, "Turn4"},
                                      {270, &session.turnTunnel02, "Turn2"}};
        for (const TurnTunnel& tunnel : tunnels) {
            if (tunnel.yaw != yaw) {
                continue;
            }
            recipe = tunnel.recipe;
            const auto* tools = GetComponent<NatureBuilder>();
            if (seaside && tools != nullptr) {
                // In the seaside world the turn recipes stay the same but are shifted, so the
                // offset table must hold all four keys.
                at += tools->seaSideTunnelOffsets.at(tunnel.offsetKey);
            }
        }
    } else if (yaw == 0 || yaw == 180) {
        // A straight looks the same after half a turn, so 0 and 180 share one recipe, and 90 and
        // 270 share the other.
        recipe = seaside ? &session.shortVerticalTunnel : &session.straightVerticalTunnel;
    } else {
        recipe = seaside ? &session.shorHorizontalTunnel : &session.tunnelStraightHorizontal;
    }
    if (recipe == nullptr || !*recipe) {
        return;
    }
    if (engine::GameObject* tunnel = PlaceNature(*recipe, at)) {
        // The position is read back from the placed object, so the history holds where the tunnel
        // really stands, seaside offset included.
        AddMoveToHistory("Tunnel", tunnel->transform()->position(), engine::Vector3::zero());
    }
    if (audioManager) {
        audioManager->PlayButtonClick();
    }
}

// Height is ignored. Offsets of 0.3 in x and z give about 0.42 and count as taken; 0.4 in both
// gives about 0.57 and does not.
bool BuildManager::IsTunnelPlacedHere(float x, float z) const {
    engine::Transform* nature = GetSceneTransform("TrackNature");
    if (nature == nullptr) {
        return false;
    }
    for (engine::Transform* item : nature->children()) {
        const engine::Vector3 at = item->position();
        if (NameContains(item->gameObject(), "Tunnel") &&
            engine::Vector2(at.x - x, at.z - z).magnitude() < TUNNEL_DISTANCE) {
            return true;
        }
    }
    return false;
}

void BuildManager::TunnelPressed(engine::GameObject* tunnel) {
    DeleteNature("Tunnel", tunnel);
}

void BuildManager::TreePressed(engine::GameObject* tree) {
    DeleteNature("Tree", tree);
}

void BuildManager::RockPressed(engine::GameObject* rock) {
    DeleteNature("Rock", rock);
}

void BuildManager::GroundPressed(engine::Vector3 touchPosition) {
    if (builderState != "PlacingNature") {
        return;
    }
    if (auto* tools = GetComponent<NatureBuilder>()) {
        tools->GroundPressed(touchPosition);
    }
}

// Does nothing unless the "Delete" tool is active, so an ordinary press on scenery leaves it
// alone. The type selects both the undo record and the function that names the item.
void BuildManager::DeleteNature(const std::string& type, engine::GameObject* item) {
    auto* tools = GetComponent<NatureBuilder>();
    if (item == nullptr || tools == nullptr || tools->activeNatureButton != "Delete") {
        return;
    }
    if (type != "Tunnel" && type != "Rock" && type != "Tree") {
        return;
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (audioManager) {
        audioManager->PlayRemoveSound();
    }
    if (type == "Tree") {
        // A tree's record comes from GetSetTreeAngle and is pushed here directly instead of
        // through AddMoveToHistory, so the coaster has to be marked unsaved here too.
        BuilderUndoMoveType record = tools->GetSetTreeAngle("Get", item, engine::Vector3::zero());
        record.moveType = "Delete" + NatureBuilder::GetTreeName(item);
        playerHistoryList.push_back(std::move(record));
        MarkCoasterUnsaved();
    } else {
        const std::string saveName = type == "Tunnel" ? NatureBuilder::GetTunnelName(item)
                                                      : NatureBuilder::GetRockName(item);
        AddMoveToHistory("Delete" + saveName, item->transform()->position(),
                         engine::Vector3::zero());
    }
    // This comes last because the records above read the item's name and position.
    AnimateDestroy(item);
}

// Unlike IsTunnelPlacedHere, this measures height as well. The first child in range with the type
// in its name wins.
engine::GameObject* BuildManager::FindNatureByPosition(const std::string& type,
                                                       engine::Vector3 position) const {
    engine::Transform* nature = GetSceneTransform("TrackNature");
    if (nature == nullptr) {
        return nullptr;
    }
    const float reach = type == "Tunnel" ? TUNNEL_DISTANCE : ITEM_DISTANCE;
    for (engine::Transform* item : nature->children()) {
        if (NameContains(item->gameObject(), type) &&
            engine::Vector3::Distance(item->position(), position) < reach) {
            return item->gameObject();
        }
    }
    return nullptr;
}

}  // namespace loopvard
