#pragma once

#include <map>
#include <string>

#include "builder/BuilderUndoMoveType.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace loopvard {

class AudioManager;
struct PlayerCoasterData;
class BuildManager;
class GameManager;
class VibrationManager;

// The builder's scenery tools on "RuntimeScripts": the active tool, planting
// trees and rocks, turning a held tree, and the save names of items.
class NatureBuilder : public engine::Component {
public:
    static constexpr int MAX_NATURE_PIECES = 75;
    static constexpr float TREE_TURN_SPEED = 45.0f;  // degrees per second

    engine::Handle<GameManager> gameManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;
    std::string activeNatureButton = "Tunnels";
    engine::Handle<engine::Transform> natureButtonsXform;
    int treeNumber = 1;
    int rockNumber = 1;
    bool treeBeingRotated = false;
    std::map<std::string, engine::Vector3> seaSideTunnelOffsets = {
        {"Turn1", {-0.031f, 0.0f, 0.015f}},
        {"Turn2", {-0.131f, 0.0f, 0.069f}},
        {"Turn3", {0.075f, 0.0f, 0.093f}},
        {"Turn4", {-0.075f, 0.0f, -0.133f}},
    };

    void Awake() override;

    void TunnelsPress();
    void TreesPress();
    void RocksPress();
    void DeletePress();
    void SetActiveNatureButton(const std::string& tool);
    void InitButtonState();
    void GroundPressed(engine::Vector3 touchPosition);
    bool MaxNaturePiecesNotExceeded(const engine::Transform* natureParent);
    void NatureBeingHeld(engine::GameObject* natureXform, bool pressActive);
    // "Get": the item's position and its tree model's world angles. "Set":
    // every tree model of the item takes the world angles given.
    BuilderUndoMoveType GetSetTreeAngle(const std::string& mode, engine::GameObject* tree,
                                        engine::Vector3 angles);
    // Save names; empty for an item of no known kind.
    static std::string GetTunnelName(const engine::GameObject* tunnel);
    static std::string GetTreeName(const engine::GameObject* tree);
    static std::string GetRockName(const engine::GameObject* rock);
    engine::Transform* GetNatureButtonXform(const std::string& tool) const;
    // The scenery of a rebuilt coaster, placed at once under `natureXform`.
    void PlaceLoadedNature(const PlayerCoasterData& coaster, engine::Transform* natureXform);

private:
    BuildManager* Builder() const;
    void SetButtonLabel(const std::string& tool, const std::string& label);
    void TurnHeldTree(engine::GameObject* tree, float degrees);
};

}  // namespace loopvard
