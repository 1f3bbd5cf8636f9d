#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace loopvard {

class MessageMenuButton;
class MessageMenuManager;

// The main menu on "RuntimeScripts" of "MainMenu": reloads the player at
// every entry, decides the first start of a run, lays the menu out for the
// screen, switches its panels, runs the world buttons (MainMenuManager.cpp),
// builds and pages the level selection (MainMenuLevelPages.cpp) and opens
// difficulties (MainMenuUnlock.cpp).
class MainMenuManager : public engine::Component {
public:
    // Scene content of the level pages.
    engine::SpritePtr activeButton;
    engine::SpritePtr passedButton;
    engine::Handle<engine::Transform> topPanelCenterContainer;
    engine::FontMaterialPtr fontNoDropShadowMaterial;
    engine::FontMaterialPtr fontDropShadowMaterial;
    engine::Recipe scrollBall;
    engine::SpritePtr scrollBallHighlighted;
    engine::SpritePtr scrollBallNotHighlighted;

    float canvasScale = 1.0f;
    float topPanelHeight = 0.0f;
    engine::Handle<engine::Transform> canvasTransform;
    int calcScreenValues = 0;
    int activePanel = 0;
    int worldUnlockMenuBeingShown = 0;
    engine::Color32 highlightedColor{255, 255, 255, 255};
    engine::Color32 notHighlightedColor{160, 150, 150, 255};
    engine::Color32 lockedColor{200, 200, 200, 255};
    engine::Color32 unlockedColor{255, 255, 255, 255};

    void Awake() override;
    void Start() override;
    void Update() override;

    int LoadGame();
    engine::Routine FirstLoad();
    void TurnOnPanel(const std::string& panelToEnable);
    void ChangeTopPanelName(const std::string& panelName);
    void UpdateWorldSelectButtons();
    void EnableWorldButton(engine::Transform* worldSelectButton);
    engine::Transform* FindWorldButtonByNumber(engine::Transform* worldButtons, int worldNumber);
    void WorldButtonPress(int worldNumber);
    void OpenLevelSelect(int worldNumber);
    void WorldUnlocked(MessageMenuButton& messageMenuButton);
    engine::Routine OpenLevelSelectWithDelay();
    MessageMenuManager* GetMessageMenuManager() const;
    void ShowSettingsAndStoresButtons(bool show);
    void HomeButtonPressed();

    // Level pages.
    void SetUpMenus();
    int FindUnplayedPage(int firstPage, const std::string& difficulty,
                         engine::Transform* scrollContainer);
    void MakeLevelActive(engine::Transform* buttonToMakeActive);
    bool NewPage(int page);
    bool SetDifficultyText(int page);
    void DifficultyButtonPress(const std::string& difficulty);
    int EarnedStarsInWorld(int worldNumber) const;
    int UpdateStarProgress(int worldNumber);

    // Difficulty unlocking.
    void UnlockLevel(int worldToUnlock);
    // Development aid: one star on every level of both worlds; no control calls it.
    void UnlockAllLevels();

    // The page fit of a strip a canvas units tall for pages H tall: 1 when
    // they fit, else a / H, never 0 or below (a screen shorter than the
    // strip's surroundings would flip the pages).
    static float PageFit(float a, float pageHeight);

private:
    void LayoutPass();
    void LayOutTopPanel(engine::Transform* topPanel);
    void SetUpScrollParent(engine::Transform* panel, engine::Transform* scrollParent, int world,
                           int& pages, int& startPage);
    void SetUpScrollBalls(engine::Transform* holder, int pages, int startPage);
    void SetUpLevelButton(engine::Transform* button, int world, int difficulty, int level,
                          const std::vector<std::array<int, 3>>& stars, bool& playablePlaced);
    engine::Transform* WorldButtonsContent() const;
};

}  // namespace loopvard
