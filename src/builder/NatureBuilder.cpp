/*
 * Turns the player's presses into scenery: a button press picks the active tool, a ground press
 * plants the chosen tree or rock, and a hold turns a tree. The tool and the tree and rock numbers
 * persist between presses and decide what GroundPressed plants. Planting an item and starting to
 * turn a tree each add an entry to the BuildManager's history. The name functions give the save
 * names from which PlaceLoadedNature later picks its recipes.
 */
#include "builder/NatureBuilder.h"

#include "builder/BuildManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "level/TrackNatureMovement.h"
#include "menus/MessageMenuManager.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace loopvard {

namespace {

// SetActiveNatureButton clears the checkmarks of the tools listed here, so a new tool needs an
// entry both here and in GetNatureButtonXform, or its mark would stay on.
constexpr const char* TOOLS[] = {"Tunnels", "Trees", "Rocks", "Delete"};

// The first of the digits 1 to `last` that the name holds, or 0.
int KindDigit(const engine::GameObject* item, int last) {
    // The digits are tried in rising order, not in the order of the name, so an object name should
    // hold no other digit in the range: one with both 4 and 1 gives 1.
    for (int digit = 1; digit <= last; ++digit) {
        if (NameContains(item, std::to_string(digit))) {
            return digit;
        }
    }
    return 0;
}

// The item's tree models: grandchildren named "Tree…" below children named
// "Tree…", in child order.
std::vector<engine::Transform*> TreeModels(const engine::GameObject* tree) {
    std::vector<engine::Transform*> models;
    for (engine::Transform* part : tree->transform()->children()) {
        if (!NameContains(part->gameObject(), "Tree")) {
            continue;
        }
        for (engine::Transform* model : part->children()) {
            if (NameContains(model->gameObject(), "Tree")) {
                models.push_back(model);
            }
        }
    }
    return models;
}

}  // namespace

void NatureBuilder::Awake() {
    if (engine::GameObject* canvas = FindRootObject("Canvas")) {
        natureButtonsXform = canvas->transform()->Find(
            "BuilderMenu/LowerRightContainer/PlaceNatureButtonsContainer");
    }
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
}

BuildManager* NatureBuilder::Builder() const {
    // Looked up on each call and null when this object carries no BuildManager, so callers test
    // the result.
    return GetComponent<BuildManager>();
}

void NatureBuilder::TunnelsPress() {
    SetActiveNatureButton("Tunnels");
}

// The first press only selects the tool and keeps the last tree number; further presses step
// through 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 = 1.
void NatureBuilder::TreesPress() {
    if (activeNatureButton == "Trees") {
        treeNumber = treeNumber % 4 + 1;
    } else {
        SetActiveNatureButton("Trees");
    }
    SetButtonLabel("Trees", "TREE " + std::to_string(treeNumber));
}

// Works like TreesPress with two kinds, so repeated presses alternate between 1 and 2.
void NatureBuilder::RocksPress() {
    if (activeNatureButton == "Rocks") {
        rockNumber = rockNumber % 2 + 1;
    } else {
        SetActiveNatureButton("Rocks");
    }
    SetButtonLabel("Rocks", "ROCK " + std::to_string(rockNumber));
}

void NatureBuilder::DeletePress() {
    SetActiveNatureButton("Delete");
}

// The marks are cleared before the new one is set; the other way round, the chosen tool would lose
// its mark too. The tool becomes active even when its button cannot be found.
void NatureBuilder::SetActiveNatureButton(const std::string& tool) {
    for (const char* each : TOOLS) {
        if (engine::Transform* button = GetNatureButtonXform(each)) {
            if (engine::Transform* mark = FindChildNamed(button, "UsingCheckmark")) {
                mark->gameObject()->SetActive(false);
            }
        }
    }
    if (engine::Transform* button = GetNatureButtonXform(tool)) {
        if (engine::Transform* mark = FindChildNamed(button, "UsingCheckmark")) {
            mark->gameObject()->SetActive(true);
        }
    }
    activeNatureButton = tool;
    if (BuildManager* builder = Builder()) {
        builder->ShowBuilderMessage(tool);
    }
}

// Applies the stored tool again, which brings the checkmarks into line with it and shows its
// message.
void NatureBuilder::InitButtonState() {
    SetActiveNatureButton(activeNatureButton);
}

// The order of the checks matters: MaxNaturePiecesNotExceeded shows a message when the limit is
// reached, so it runs only once the state and tool are known to plant something. Each early return
// leaves the scene and the history untouched.
void NatureBuilder::GroundPressed(engine::Vector3 touchPosition) {
    BuildManager* builder = Builder();
    if (builder == nullptr || !gameManager || builder->builderState != "PlacingNature") {
        return;
    }
    const bool tree = activeNatureButton == "Trees";
    if (!tree && activeNatureButton != "Rocks") {
        return;
    }
    engine::Transform* nature = builder->GetSceneTransform("TrackNature");
    if (nature == nullptr || !MaxNaturePiecesNotExceeded(nature)) {
        return;
    }
    GameManager& session = *gameManager;
    const engine::Recipe* recipe = nullptr;
    if (tree) {
        recipe = treeNumber == 2   ? &session.builderTree02
                 : treeNumber == 3 ? &session.builderTree03
                 : treeNumber == 4 ? &session.builderTree04
                                   : &session.builderTree01;
    } else {
        recipe = rockNumber == 2 ? &session.builderRock02 : &session.builderRock01;
    }
    if (!*recipe) {
        return;
    }
    // The item is planted at height 0 whatever the press hit: a touch at (3, 0.4, -2) plants at
    // (3, 0, -2).
    const engine::Vector3 at(touchPosition.x, 0.0f, touchPosition.z);
    engine::GameObject* item =
        engine::Instantiate(*recipe, at, engine::Quaternion::identity(), nature);
    if (auto* movement = item->GetComponent<TrackNatureMovement>()) {
        movement->AnimateNatureNow();
    }
    if (audioManager) {
        audioManager->PlayPoppingUpSounds();
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    // Recorded last, with the same position the item was given, so the history holds no entry for
    // an item that was not created.
    builder->AddMoveToHistory(tree ? "Tree" : "Rock", at, engine::Vector3::zero());
}

// Counts the direct children of the parent, whatever their kind. With 74 the answer is true and
// the new item becomes the 75th; with 75 it is false, and the player is told through the message
// menu.
bool NatureBuilder::MaxNaturePiecesNotExceeded(const engine::Transform* natureParent) {
    if (natureParent->childCount() < MAX_NATURE_PIECES) {
        return true;
    }
    if (engine::GameObject* canvas = FindRootObject("Canvas")) {
        if (engine::Transform* box = FindChildNamed(canvas->transform(), "MessageMenu")) {
            if (auto* messages = box->gameObject()->GetComponent<MessageMenuManager>()) {
                messages->ShowMessage("MaxNature");
            }
        }
    }
    return false;
}

// Meant to be called repeatedly during a hold. The first active call on a tree sets
// treeBeingRotated, starts the sound and dust and writes one history entry; later calls only turn
// the tree. A release clears the flag and stops the sound even for null or an item that is not a
// tree, so the next hold starts afresh.
void NatureBuilder::NatureBeingHeld(engine::GameObject* natureXform, bool pressActive) {
    const bool isTree = natureXform != nullptr && NameContains(natureXform, "Tree");
    auto* movement = isTree ? natureXform->GetComponent<TrackNatureMovement>() : nullptr;
    if (!pressActive) {
        treeBeingRotated = false;
        if (audioManager) {
            audioManager->PlayRotatingGears(false);
        }
        if (movement != nullptr) {
            movement->TurnOnRotatingDust(false);
        }
        return;
    }
    if (!isTree) {
        return;
    }
    if (!treeBeingRotated) {
        treeBeingRotated = true;
        if (audioManager) {
            audioManager->PlayRotatingGears(true);
        }
        if (BuildManager* builder = Builder()) {
            // The angles must be read before TurnHeldTree runs below, so that the entry holds the
            // tree's position and angles from before this hold.
            BuilderUndoMoveType record =
                GetSetTreeAngle("Get", natureXform, engine::Vector3::zero());
            record.moveType = "RotateTree";
            builder->playerHistoryList.push_back(std::move(record));
            builder->MarkCoasterUnsaved();
        }
        if (movement != nullptr) {
            movement->TurnOnRotatingDust(true);
        }
    }
    // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02 s
    // turns the tree by 0.9 degrees.
    TurnHeldTree(natureXform, TREE_TURN_SPEED * engine::Time::deltaTime());
}

// Turns a tree model and a collider part about the world's up axis and leaves the item's own
// transform alone. A "Tree" part without a model does not end the search, because modelTurned is
// set only once a model has turned.
void NatureBuilder::TurnHeldTree(engine::GameObject* tree, float degrees) {
    bool modelTurned = false;
    bool colliderTurned = false;
    for (engine::Transform* part : tree->transform()->children()) {
        if (!modelTurned && NameContains(part->gameObject(), "Tree")) {
            for (engine::Transform* model : part->children()) {
                if (NameContains(model->gameObject(), "Tree")) {
                    model->Rotate(engine::Vector3::up(), degrees, engine::Transform::Space::World);
                    modelTurned = true;
                    break;
                }
            }
        }
        if (!colliderTurned && NameContains(part->gameObject(), "Collider")) {
            part->Rotate(engine::Vector3::up(), degrees, engine::Transform::Space::World);
            colliderTurned = true;
        }
        if (modelTurned && colliderTurned) {
            break;
        }
    }
}

// A null tree or an unknown mode gives a default record and changes nothing. The move type is not
// filled in here; NatureBeingHeld adds it.
BuilderUndoMoveType NatureBuilder::GetSetTreeAngle(const std::string& mode,
                                                   engine::GameObject* tree,
                                                   engine::Vector3 angles) {
    BuilderUndoMoveType record;
    if (tree == nullptr) {
        return record;
    }
    const std::vector<engine::Transform*> models = TreeModels(tree);
    if (mode == "Get") {
        record.currentPosition = tree->transform()->position();
        if (!models.empty()) {
            record.currentRotation = models.back()->eulerAngles();
        }
    } else if (mode == "Set") {
        for (engine::Transform* model : models) {
            model->SetEulerAngles(angles);
        }
    }
    return record;
}

// "Turn" is tested first, and a name with "Turn" but no digit from 1 to 4 falls through to the
// straight kinds. A name such as "TurnTunnel03" gives "TurnTunnel3". The results must match the
// names that NatureTemplate compares with.
std::string NatureBuilder::GetTunnelName(const engine::GameObject* tunnel) {
    if (NameContains(tunnel, "Turn")) {
        if (const int digit = KindDigit(tunnel, 4)) {
            return "TurnTunnel" + std::to_string(digit);
        }
    }
    if (NameContains(tunnel, "Horizontal")) {
        return "StraightTunnelHorizontal";
    }
    if (NameContains(tunnel, "Vertical")) {
        return "StraightTunnelVertical";
    }
    return {};
}

// Only the digit is examined, not the word "Tree", so the caller must already know that the item
// is a tree; "Tree02" gives "Tree2".
std::string NatureBuilder::GetTreeName(const engine::GameObject* tree) {
    const int digit = KindDigit(tree, 4);
    return digit != 0 ? "Tree" + std::to_string(digit) : std::string();
}

std::string NatureBuilder::GetRockName(const engine::GameObject* rock) {
    const int digit = KindDigit(rock, 2);
    return digit != 0 ? "Rock" + std::to_string(digit) : std::string();
}

// The paths are relative to natureButtonsXform, and Rocks and Delete sit one container deeper. An
// unknown tool gives null, which callers treat as no button.
engine::Transform* NatureBuilder::GetNatureButtonXform(const std::string& tool) const {
    if (!natureButtonsXform) {
        return nullptr;
    }
    if (tool == "Tunnels")
        return natureButtonsXform->Find("TunnelsButtonContainer");
    if (tool == "Trees")
        return natureButtonsXform->Find("TreesButtonContainer");
    if (tool == "Rocks")
        return natureButtonsXform->Find("RocksAndDeleteContainer/RocksButtonContainer");
    if (tool == "Delete")
        return natureButtonsXform->Find("RocksAndDeleteContainer/DeleteButtonContainer");
    return nullptr;
}

void NatureBuilder::SetButtonLabel(const std::string& tool, const std::string& label) {
    if (engine::Transform* button = GetNatureButtonXform(tool)) {
        if (auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            text->text = label;
        }
    }
}

}  // namespace loopvard
