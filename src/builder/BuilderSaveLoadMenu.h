#pragma once

#include <optional>
#include <string>

#include "builder/PlayerCoasterData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/ui/Sprite.h"

namespace loopvard {

class AudioManager;
class GameManager;
class MessageMenuManager;
class VibrationManager;
class WorldLoader;

// The builder's 20 save slots: the full-screen menu that saves the coaster on
// screen into a slot or loads a slot's coaster into its world, the slot of the
// coaster on screen and whether it has changed since it was saved.
class BuilderSaveLoadMenu : public engine::Component {
public:
    static constexpr float FADE_SPEED = 510.0f;       // alpha units per second
    static constexpr float TOP_PANEL_EXTRA = 150.0f;  // canvas units below the unsafe top

    engine::Recipe slotRowTemplate;
    engine::SpritePtr seasideLogo;
    engine::SpritePtr piratesLogo;
    engine::Handle<GameManager> gameManager;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<engine::Transform> sceneTransform;
    std::string menuType;
    int activeSlotNumber = 0;
    int potentialSaveSlotNum = 0;
    bool saveCoasterUpToDate = true;
    // The slot waiting for the answer to losing unsaved changes; 0 while none.
    int potentialLoadSlotNum = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OpenBuilderSaveMenu();
    void OpenBuilderLoadMenu();
    void CloseBuilderSaveLoadMenu();
    void SetupMenu(const std::string& type);
    void BuilderSaveLoadPress(int slotNumber);
    void BuilderMenuPress(const std::string& buttonType);

    void CheckForExistingSave(int slotNumber);
    void ConfirmSave();
    void SaveDataToSlot(int slotNumber);
    void LoadDataFromSlot(int slotNumber);
    // Loads the slot waiting for the answer to losing unsaved changes.
    void ConfirmLoad();
    int GetNumSavedCoasters() const;

    // The slot file.
    PlayerCoasterData CreatePlayerCoasterData() const;
    // None when the slot holds no coaster the game can rebuild.
    static std::optional<PlayerCoasterData> LoadSlotSaveData(int slotNumber);
    static std::string GetTrackSaveName(const engine::Transform* track);
    static std::string GetNatureSaveName(const engine::Transform* nature);

    // "less than 1m ago", "60m ago", "2h0m ago", "2d5h ago", "8d ago".
    static std::string TimeAgoText(engine::TimeSpan span);

    engine::Transform* GetSaveSlotsContainer() const;
    MessageMenuManager* GetMessageMenuManager() const;
    WorldLoader* GetWorldLoader() const;
    engine::Transform* GetSceneTransform(std::string_view childName) const;

private:
    engine::Routine FadeMenu(std::string type);
    // The sorting order the scene gave the menu's canvas.
    int restingSortingOrder_ = 0;
    float CanvasScale() const;
    float GetTopPanelHeight() const;
    void ClearRows();
    void ShowSaveRows();
    void ShowLoadRows();
    engine::GameObject* ShowDisplaySlot(int slotNumber);
    void EnableSaveSlot(engine::GameObject* row, int slotNumber);
    void UpdateSlotUI(engine::GameObject* row, const PlayerCoasterData& coaster);
    void UpdateParkIcon(engine::GameObject* row, int worldNumber);
    static void UpdateSaveTime(engine::GameObject* row, const std::string& timeAgo);
    void ClickAndVibrate() const;
};

}  // namespace loopvard
