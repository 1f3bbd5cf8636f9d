#pragma once

#include <array>
#include <string>

#include "builder/BuilderAchievements.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"

namespace engine {
class RectTransform;
}

namespace loopvard {

class BuildManager;
class CoasterMenuManager;
class GameManager;
class MessageMenuManager;

// The builder's interface on the canvas child "BuilderMenu": the Ride/Stop
// button, the camera presets, the ride-complete menu with its achievement
// rows, and the world-ticket progress panel that the level menus borrow.
class BuilderMenuManager : public engine::Component {
public:
    static constexpr float TEST_TRAIN_COOLDOWN = 1.5f;    // seconds
    static constexpr float CAMERA_SMOOTH_TIME = 0.25f;    // seconds
    static constexpr float PRESET_SIZE = 10.24f;          // orthographic size
    static constexpr float PRESET_NEAR_DEGREES = 10.0f;   // the camera counts as at preset 0
    static constexpr float RIDE_MENU_SPEED = 2500.0f;     // canvas units per second
    static constexpr float TICKET_SLIDE_SPEED = 4000.0f;  // canvas units per second
    static constexpr float TICKET_ROLL_SECONDS = 1.0f;
    static constexpr float ROW_REFILL_DELAY = 1.0f;  // seconds
    static constexpr float ROW_FADE_SECONDS = 0.33f;

    engine::SpritePtr playCoasterIcon;
    engine::SpritePtr stopCoasterIcon;
    engine::Handle<BuildManager> buildManager;
    engine::Handle<GameManager> gameManager;
    bool killCameraCoroutine = false;
    int builderCamTargetIndex = 0;
    float coasterLaunchCooldown = 0.0f;
    std::array<int, 3> achievementsBeingDisplayed{};
    int displayStars = 0;
    int totalStars = 0;
    bool killTicketRoll = false;
    bool killRideMenuScroll = false;
    std::array<engine::Vector3, 2> buildingCameraAngleV3s = {engine::Vector3{62, -45, 0},
                                                             engine::Vector3{90, -45, 0}};
    std::array<engine::Vector3, 2> buildingCameraPosV3s = {engine::Vector3{9.8f, 23, -9.8f},
                                                           engine::Vector3{0, 23, 0}};
    engine::Color32 enabledColor{255, 255, 255, 255};
    engine::Color32 disabledColor{200, 200, 200, 255};

    void Awake() override;
    void Start() override;
    void Update() override;

    void RideButtonPressed();
    void CameraPress();
    engine::Routine MoveCameraToNewHeightAngle(int targetIndex);
    void EnableRideButton(bool enable);
    void EnableMessagePanelButton(bool enable);
    void ChangeRideButton(const std::string& buttonType);
    void ShowMenuButtons(bool show);
    void EnableRateButton(bool enable);

    // The ride-complete menu.
    void CloseRideMenu();
    void ShowBuilderLevelCompleteMenu(bool show);
    engine::Routine ScrollRideContentsIn();
    void SetupAchievements();
    void ReplaceAchievement(engine::GameObject* barToReplace);
    engine::Routine ReplaceAchievementCoroutine(const AchievementData* achievementData,
                                                engine::Handle<engine::GameObject> achievementBar,
                                                bool hide);

    // The world-ticket progress panel.
    void SetTicketProgressBarInitPosition(engine::GameObject* container);
    void ScrollWorldTicketProgressIn();
    engine::Routine ScrollWorldTicketProgressInCoroutine();
    void UpdateStarCount(int starsEarnedThisLvl);
    void StarReachedTicket();
    engine::Routine RollTicketProgressToFrom(float from, float to);
    // The bar's width from a fraction of the way to the next ticket.
    static void SetTicketProgressBar(engine::RectTransform* barRT, float progress);
    // The percentage text of a fraction: "0.5%", "37.5%", "100%".
    static std::string ProgressFloatToString(float num);

    static bool FloatsSameValue(float a, float b);
    CoasterMenuManager* GetCoasterMenuManager() const;
    MessageMenuManager* GetMessageMenuManager() const;

private:
    engine::Transform* Child(std::string_view path) const;
    float CanvasScale() const;
};

}  // namespace loopvard
