// The scenery of a coaster rebuilt from its slot file.
#include "builder/NatureBuilder.h"
#include "builder/PlayerCoasterData.h"
#include "level/GameManager.h"
#include "level/TrackNatureMovement.h"

namespace loopvard {

namespace {

// Maps a save name to a recipe held by the GameManager. The pointer refers into s, so it is valid
// only as long as s, and an unknown name gives null.
const engine::Recipe* NatureTemplate(const GameManager& s, const std::string& name) {
    const bool firstWorld = s.currentWorldNumber == 1;
    if (name == "Rock1")
        return &s.builderRock01;
    if (name == "Rock2")
        return &s.builderRock02;
    if (name == "TurnTunnel1")
        return &s.turnTunnel01;
    if (name == "TurnTunnel2")
        return &s.turnTunnel02;
    if (name == "TurnTunnel3")
        return &s.turnTunnel03;
    if (name == "TurnTunnel4")
        return &s.turnTunnel04;
    // The straight tunnels are the only kinds whose recipe depends on the world.
    if (name == "StraightTunnelHorizontal") {
        return firstWorld ? &s.shorHorizontalTunnel : &s.tunnelStraightHorizontal;
    }
    if (name == "StraightTunnelVertical") {
        return firstWorld ? &s.shortVerticalTunnel : &s.straightVerticalTunnel;
    }
    if (name == "Tree1")
        return &s.builderTree01;
    if (name == "Tree2")
        return &s.builderTree02;
    if (name == "Tree3")
        return &s.builderTree03;
    if (name == "Tree4")
        return &s.builderTree04;
    return nullptr;
}

}  // namespace

void NatureBuilder::PlaceLoadedNature(const PlayerCoasterData& coaster,
                                      engine::Transform* natureXform) {
    if (!gameManager || natureXform == nullptr) {
        return;
    }
    // The three nature lists are read by one index, so the position and rotation lists must be at
    // least as long as natureTypeList.
    for (std::size_t i = 0; i < coaster.natureTypeList.size(); ++i) {
        const std::string& name = coaster.natureTypeList[i];
        const engine::Recipe* recipe = NatureTemplate(*gameManager, name);
        // An unknown name or empty recipe skips just this item; the others keep their own index.
        if (recipe == nullptr || !*recipe) {
            continue;
        }
        const bool tree = name.starts_with("Tree");
        const engine::Vector3 angles = coaster.natureRotationList[i];
        engine::GameObject* item = engine::Instantiate(
            *recipe, coaster.naturePositionList[i],
            tree ? engine::Quaternion::identity() : engine::Quaternion::Euler(angles), natureXform);
        // A tree's saved angles belong to its models, as GetSetTreeAngle reads them in "Get" mode,
        // so the item itself is created unturned and the models are set afterwards.
        if (tree) {
            GetSetTreeAngle("Set", item, angles);
        }
        if (auto* movement = item->GetComponent<TrackNatureMovement>()) {
            movement->PlaceImmediate();
        }
    }
}

}  // namespace loopvard
