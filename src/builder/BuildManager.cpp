/*
 * Drives a builder session through the states named in builderState: depot markers, then arrows
 * for the station's direction, then track or scenery. A pressed marker starts DropDepotIntoPlace,
 * which enters ChooseDirection once the depot has landed; a pressed arrow lays the station piece
 * and enters PlacingTrack. The functions that enter a state also switch the two panels and the
 * ride and message buttons, so a new state has to set these too. Awake fills the handles that the
 * other methods test before use. Scene objects are found by name, so renaming one makes its lookup
 * come back empty.
 */
#include "builder/BuildManager.h"

#include <cmath>

#include "builder/BuilderMenuManager.h"
#include "builder/BuilderMessages.h"
#include "builder/BuilderSaveLoadMenu.h"
#include "builder/LevelBuilder.h"
#include "builder/NatureBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

// The builder session: its states, the depot and the station's direction,
// the tip line and the two button panels.

namespace loopvard {

namespace {

constexpr float DEPOT_DROP_HEIGHT = 30.0f;
// The fall of 30 units at this speed takes 30 / 96, about 0.31 seconds.
constexpr float DEPOT_DROP_SPEED = 96.0f;  // units per second
constexpr float DEPOT_DUST_SECONDS = 0.15f;
constexpr float MESSAGE_FIRST_SECONDS = 1.0f;
constexpr float MESSAGE_REPEAT_SECONDS = 7.0f;
constexpr float ARROW_HEIGHT = 0.5f;
constexpr float STATION_HEIGHT = 0.3f;
constexpr float DEPOT_HEIGHT = -0.2f;

engine::Quaternion Yaw(float degrees) {
    return engine::Quaternion::Euler(0.0f, degrees, 0.0f);
}

// Gives null both for an empty handle and for a menu object without the component, so the caller
// needs one test.
BuilderMenuManager* MenuOf(const engine::Transform* builderMenu) {
    return builderMenu != nullptr ? builderMenu->gameObject()->GetComponent<BuilderMenuManager>()
                                  : nullptr;
}

}  // namespace

// Handles are filled from the active scene's root objects. A root that is absent leaves its
// handles empty, and the methods below then skip that part of their work.
void BuildManager::Awake() {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        const std::string& name = root->name();
        if (name == "RuntimeScripts") {
            gameManager = root->GetComponentInChildren<GameManager>(true);
            vibrationManager = root->GetComponentInChildren<VibrationManager>(true);
        } else if (name == "Scene") {
            builderXform = FindChildNamed(root->transform(), "Builder");
        } else if (name == "Canvas") {
            builderMenuXform = FindChildNamed(root->transform(), "BuilderMenu");
        } else if (name == "Audio") {
            audioManager = root->GetComponentInChildren<AudioManager>(true);
        }
        // Kept outside the name chain, so the first root that holds this menu supplies it,
        // whatever that root is called.
        if (!builderSaveLoadMenu) {
            builderSaveLoadMenu = root->GetComponentInChildren<BuilderSaveLoadMenu>(true);
        }
    }
    AddDumpContributor();
}

void BuildManager::Start() {
    InvokeRepeating("MessageUpdate", MESSAGE_FIRST_SECONDS, MESSAGE_REPEAT_SECONDS,
                    [this] { MessageUpdate(); });
}

// Entry to the PlaceDepot state, used for a new level, for stepping back from the direction choice
// and for a loaded slot that has no depot yet.
void BuildManager::InitBuildingLevel() {
    builderState = "PlaceDepot";
    if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
        menus->TurnOnBuilderMenu(true);
    }
    ShowDepotSelection();
    ShowBuilderMessage("PlaceDepot");
    HideBothPanels();
    EnableStateButtons(false, false);
}

// World 1 gets the 5x5 grid and world 2 the 6x5 one. Another number, or the 0 used when there is
// no game manager, places no markers and leaves the valid locations as they were.
void BuildManager::ShowDepotSelection() {
    EstablishLevelBoundaries();
    const int world = gameManager ? gameManager->currentWorldNumber : 0;
    if (world == 1) {
        PlaceDepotMarkers("5x5");
    } else if (world == 2) {
        PlaceDepotMarkers("6x5");
    }
    ShowTrackBuildButtons(false);
}

// Steps back from the direction choice. The depot goes to the origin with false as the last
// argument, where placing a chosen depot passes true, and the arrows are cleared before the
// markers return.
void BuildManager::TransitionPlaceDepot() {
    if (gameManager) {
        gameManager->PlaceDepot(engine::Vector3::zero(), 0.0f, false);
    }
    DestroyChildrenNamedLike("Arrow");
    InitBuildingLevel();
}

// Entering this state removes all laid track. The station piece has no history record, so this is
// how an undo with an empty history gets rid of it.
void BuildManager::ChooseCoasterDirection() {
    builderState = "ChooseDirection";
    DestroyAllTracks();
    ShowBuilderMessage("ChooseDirection");
    ShowSelectionArrows();
    HideBothPanels();
    EnableStateButtons(false, false);
}

void BuildManager::PlacingTrack() {
    builderState = "PlacingTrack";
    ShowBuilderMessage("PlacingTrack");
    ShowTrackBuildButtons(true);
    ShowPlaceNatureButtons(false);
    if (auto* placer = GetComponent<LevelBuilder>()) {
        placer->UpdateBuilderButtons();
    }
    // Entering the state starts a new history. A caller that wants to keep the moves has to save
    // the list first, as InitLoadedBuilderState does, or switch the state by hand, as
    // UndoBuilderPress does.
    playerHistoryList.clear();
    EnableStateButtons(true, true);
}

// The history is left alone, so track moves can still be undone from here. The tip key is not
// changed either; only the button for the message panel is switched off.
void BuildManager::PlacingNature() {
    builderState = "PlacingNature";
    ShowTrackBuildButtons(false);
    ShowPlaceNatureButtons(true);
    if (auto* tools = GetComponent<NatureBuilder>()) {
        tools->InitButtonState();
    }
    EnableStateButtons(true, false);
}

void BuildManager::EstablishLevelBoundaries() {
    const int world = gameManager ? gameManager->currentWorldNumber : 0;
    if (world == 1) {
        UpdateValidTrackLocations("5x5");
    } else if (world == 2) {
        UpdateValidTrackLocations("6x5");
    }
}

// When the lookup gives no cells, the previous grid stays in force instead of being emptied.
void BuildManager::UpdateValidTrackLocations(std::string_view levelSquareSize) {
    BuilderGrid cells = ValidTrackLocations(levelSquareSize);
    if (!cells.empty()) {
        validTrackLocationsArray = std::move(cells);
    }
}

void BuildManager::PlaceDepotMarkers(std::string_view levelSquareSize) {
    // The ground tiles are switched on again before a new choice, so those left inactive by an
    // earlier depot are back.
    if (engine::Transform* ground = GetSceneTransform("Ground")) {
        for (engine::Transform* tile : ground->children()) {
            tile->gameObject()->SetActive(true);
        }
    }
    PlaceMarkers(DepotMarkerPositions(levelSquareSize));
}

// Adds one marker at height 0 for each (x, z) cell. Markers that already stand are kept, so clear
// them first if they should not double up.
void BuildManager::PlaceMarkers(const BuilderGrid& markerPositions) {
    if (!builderXform || !depotMarker) {
        return;
    }
    for (const auto& [x, z] : markerPositions) {
        engine::Instantiate(depotMarker, {x, 0.0f, z}, engine::Quaternion::identity(),
                            builderXform);
    }
}

void BuildManager::DestroyAllDepotMarkers() {
    DestroyChildrenNamedLike("Marker");
}

// Turns the marker's position into a depot cell, sets the tiles and the depot there, and starts
// the fall. The state does not change until the fall is over.
void BuildManager::MarkerPressed(engine::GameObject* markerXform) {
    if (markerXform == nullptr) {
        return;
    }
    ClickAndVibrate();
    const engine::Vector3 marker = markerXform->transform()->position();
    // Truncation goes toward zero: 3.5 becomes 3 and -3.5 becomes -3.
    const float x = std::trunc(marker.x);
    const float z = std::trunc(marker.z);
    // The row at z = -4 takes a depot turned by 90 degrees. z is already whole, so only -4 itself
    // passes: -4 gives 0, below 0.01, while -3 gives 1.
    float turn = std::fabs(z + 4.0f) < 0.01f ? 90.0f : 0.0f;
    const int world = gameManager ? gameManager->currentWorldNumber : 0;
    if (world == 1) {
        gameManager->PlaceDepotTiles5x5(x, z);
    } else if (world == 2) {
        gameManager->PlaceDepotTiles6x5(x, z);
    } else {
        turn = 0.0f;
    }
    if (gameManager) {
        gameManager->PlaceDepot({x, DEPOT_HEIGHT, z}, turn, true);
    }
    StartRoutine(DropDepotIntoPlace());
    DestroyAllDepotMarkers();
}

// Runs over several frames: lowers both depot models together, enters ChooseDirection with sound
// and vibration, then plays the dust for a short time.
engine::Routine BuildManager::DropDepotIntoPlace() {
    engine::Transform* container = GetSceneTransform("DepotContainer");
    // Handles rather than raw pointers, because the models may be destroyed while the routine
    // waits between frames; each is tested again before it is moved.
    const engine::Handle<engine::Transform> depot0 =
        container != nullptr ? FindChildNamed(container, "Depot0") : nullptr;
    const engine::Handle<engine::Transform> depot90 =
        container != nullptr ? FindChildNamed(container, "Depot90") : nullptr;
    // Depot90 is moved to the point taken from Depot0, so both land together. Without Depot0 the
    // landing point stays at the origin, and the fall still takes its time.
    engine::Vector3 landing = depot0 ? depot0->position() : engine::Vector3::zero();
    float height = DEPOT_DROP_HEIGHT;
    while (height > 0.0f) {
        // MoveTowards stops exactly at 0, so the loop ends without passing the ground. At 60
        // frames a second a step is 1.6 units, and 30 units take 19 steps; a frame with zero delta
        // time only waits.
        height =
            engine::Mathf::MoveTowards(height, 0.0f, DEPOT_DROP_SPEED * engine::Time::deltaTime());
        if (depot0) {
            landing = {depot0->position().x, height, depot0->position().z};
            depot0->SetPosition(landing);
        }
        if (depot90) {
            depot90->SetPosition(landing);
        }
        co_await engine::NextFrame{};
    }
    // Until this call builderState is still "PlaceDepot", for which UndoBuilderPress does no more
    // than vibrate, so an undo cannot interrupt the fall.
    ChooseCoasterDirection();
    if (audioManager) {
        audioManager->PlayCannonFire();
    }
    if (vibrationManager) {
        vibrationManager->VibrateHeavyImpact();
    }
    engine::Transform* dust =
        builderXform ? FindChildNamed(builderXform, "DepotLandParticles") : nullptr;
    if (dust == nullptr) {
        co_return;
    }
    dust->SetPosition(landing);
    // The systems are held by handle across the wait, so one destroyed meanwhile is skipped when
    // the others are stopped.
    std::vector<engine::Handle<engine::ParticleSystem>> systems;
    for (engine::ParticleSystem* system :
         dust->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->Play();
        systems.emplace_back(system);
    }
    float timer = DEPOT_DUST_SECONDS;
    while (timer > 0.0f) {
        co_await engine::NextFrame{};
        timer -= engine::Time::deltaTime();
    }
    for (const auto& system : systems) {
        if (system) {
            system->Stop();
        }
    }
}

// Does what a marker press does to tiles and depot, but with the saved position and angle used as
// they are, and with no fall, sound or change of state. The caller enters the state afterwards.
void BuildManager::PlaceDepotFromLoad(engine::Vector3 depotPos, engine::Vector3 depotRot) {
    if (!gameManager) {
        return;
    }
    if (gameManager->currentWorldNumber == 1) {
        gameManager->PlaceDepotTiles5x5(depotPos.x, depotPos.z);
    } else if (gameManager->currentWorldNumber == 2) {
        gameManager->PlaceDepotTiles6x5(depotPos.x, depotPos.z);
    }
    gameManager->PlaceDepot(depotPos, depotRot.y, true);
}

// Depot0 is read even when the depot is turned, since the fall moves both models to the same
// point. Without Depot0 the container's position is used, and without a container the origin.
engine::Vector3 BuildManager::GetDepotPosition() const {
    engine::Transform* container = GetSceneTransform("DepotContainer");
    if (container == nullptr) {
        return engine::Vector3::zero();
    }
    engine::Transform* depot0 = FindChildNamed(container, "Depot0");
    return depot0 != nullptr ? depot0->position() : container->position();
}

// The turn is not stored; it is read from whether Depot0 is active. When no depot is found the
// answer is true, the unturned case.
bool BuildManager::IsDepotRot0() const {
    engine::Transform* container = GetSceneTransform("DepotContainer");
    engine::Transform* depot0 =
        container != nullptr ? FindChildNamed(container, "Depot0") : nullptr;
    return depot0 == nullptr || depot0->gameObject()->activeSelf();
}

void BuildManager::ShowSelectionArrows() {
    if (builderXform && arrowContainer) {
        const engine::Vector3 depot = GetDepotPosition();
        const bool unturned = IsDepotRot0();
        struct Arrow {
            engine::Vector3 at;
            float yaw;
        };
        // The arrows stand two units to either side of the depot, along z when it is unturned and
        // along x when it is turned. For an unturned depot at z = 3 they are at z = 1 with yaw 0
        // and z = 5 with yaw 180.
        const Arrow arrows[2] = {
            unturned ? Arrow{{depot.x, ARROW_HEIGHT, depot.z - 2.0f}, 0.0f}
                     : Arrow{{depot.x - 2.0f, ARROW_HEIGHT, depot.z}, 90.0f},
            unturned ? Arrow{{depot.x, ARROW_HEIGHT, depot.z + 2.0f}, 180.0f}
                     : Arrow{{depot.x + 2.0f, ARROW_HEIGHT, depot.z}, 270.0f},
        };
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* arrow =
                engine::Instantiate(arrowContainer, arrows[i].at, Yaw(arrows[i].yaw), builderXform);
            // The name carries the choice: TrackDirArrowPressed looks for the "0", and the word
            // "Arrow" lets DestroyChildrenNamedLike find both.
            arrow->SetName("ArrowContainer" + std::to_string(i));
        }
    }
    ShowTrackBuildButtons(false);
}

void BuildManager::TrackDirArrowPressed(engine::GameObject* arrowXform) {
    if (arrowXform == nullptr) {
        return;
    }
    ClickAndVibrate();
    // Read before the arrows are removed, because the pressed one goes with them.
    const bool firstArrow = NameContains(arrowXform, "0");
    DestroyChildrenNamedLike("Arrow");
    engine::Transform* track = GetSceneTransform("Track");
    if (!gameManager || track == nullptr || !gameManager->flatStraightTrack) {
        return;
    }
    const engine::Vector3 depot = GetDepotPosition();
    // These are the yaws that ShowSelectionArrows gave the arrows, so the station faces as the
    // pressed arrow did. On a turned depot arrow 0 gives 90 and arrow 1 gives 270; change both
    // places together.
    const float yaw = IsDepotRot0() ? (firstArrow ? 0.0f : 180.0f) : (firstArrow ? 90.0f : 270.0f);
    engine::GameObject* station = engine::Instantiate(
        gameManager->flatStraightTrack, {depot.x, STATION_HEIGHT, depot.z}, Yaw(yaw), track);
    gameManager->SetTrackMesh(station);
    PlacingTrack();
}

void BuildManager::DestroyAllTracks() {
    if (engine::Transform* track = GetSceneTransform("Track")) {
        // A copy of the list, because RemoveAtOnce takes each piece out of the original during the
        // walk.
        const std::vector<engine::Transform*> pieces = track->children();
        for (engine::Transform* piece : pieces) {
            RemoveAtOnce(piece->gameObject());
        }
    }
}

void BuildManager::ShowBuilderMessage(const std::string& message) {
    // This is the key of the tip, not its text. It is stored before the checks, so MessageUpdate
    // goes on from it even when no text could be shown.
    currentMessage = message;
    const auto text = BuilderMessageText(message);
    if (!text || !builderMenuXform) {
        return;
    }
    if (engine::Transform* panel =
            builderMenuXform->Find("UpperCenterContainer/BuilderMessageContainer")) {
        if (auto* label = panel->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            label->text = std::string(*text);
        }
    }
}

// Swaps the tip for its alternate. ShowBuilderMessage stores the new key, so the next call starts
// from that one; a key without an alternate keeps its tip.
void BuildManager::MessageUpdate() {
    if (const auto next = AlternateBuilderMessage(currentMessage)) {
        ShowBuilderMessage(std::string(*next));
    }
}

void BuildManager::ShowTrackBuildButtons(bool show) {
    if (!builderMenuXform) {
        return;
    }
    for (engine::Transform* child : builderMenuXform->children()) {
        if (child->gameObject()->name() != "LowerRightContainer") {
            continue;
        }
        if (engine::Transform* track = FindChildNamed(child, "BuildTrackButtonsContainer")) {
            track->gameObject()->SetActive(show);
        }
        engine::Transform* nature = FindChildNamed(child, "PlaceNatureButtonsContainer");
        // Showing one panel hides the other, but hiding one leaves the other as it is. That is why
        // HideBothPanels needs two calls.
        if (show && nature != nullptr) {
            nature->gameObject()->SetActive(false);
        }
    }
}

void BuildManager::ShowPlaceNatureButtons(bool show) {
    if (!builderMenuXform) {
        return;
    }
    for (engine::Transform* child : builderMenuXform->children()) {
        if (child->gameObject()->name() != "LowerRightContainer") {
            continue;
        }
        if (engine::Transform* nature = FindChildNamed(child, "PlaceNatureButtonsContainer")) {
            nature->gameObject()->SetActive(show);
        }
        engine::Transform* track = FindChildNamed(child, "BuildTrackButtonsContainer");
        if (show && track != nullptr) {
            track->gameObject()->SetActive(false);
        }
    }
}

void BuildManager::ClickAndVibrate() {
    if (audioManager) {
        audioManager->PlayButtonClick();
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
}

void BuildManager::HideBothPanels() {
    ShowTrackBuildButtons(false);
    ShowPlaceNatureButtons(false);
}

void BuildManager::EnableStateButtons(bool ride, bool messagePanel) {
    if (BuilderMenuManager* menu = MenuOf(builderMenuXform)) {
        menu->EnableRideButton(ride);
        menu->EnableMessagePanelButton(messagePanel);
    }
}

// Matches a part of the name among the direct children of the builder object, so an object that
// must survive there may not have "Marker" or "Arrow" in its name.
void BuildManager::DestroyChildrenNamedLike(std::string_view part) {
    if (!builderXform) {
        return;
    }
    const std::vector<engine::Transform*> children = builderXform->children();
    for (engine::Transform* child : children) {
        if (NameContains(child->gameObject(), part)) {
            RemoveAtOnce(child->gameObject());
        }
    }
}

}  // namespace loopvard
