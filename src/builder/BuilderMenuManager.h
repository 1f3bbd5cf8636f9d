#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

namespace loopvard {

// The builder's interface on the canvas child "BuilderMenu". The level menus
// borrow its world-ticket progress ("ULButtonContainerRideMenu") and its rate
// button; the builder itself grows here.
class BuilderMenuManager : public engine::Component {
public:
    static constexpr float TICKET_SLIDE_SPEED = 4000.0f;  // canvas units per second
    static constexpr float TICKET_ROLL_SECONDS = 1.0f;

    // The total stars the ticket progress shows, and the total it rolls to.
    int displayedTotalStars = 0;
    int totalStars = 0;

    void EnableRateButton(bool enable);
    void EnableRideButton(bool enable);
    void EnableMessagePanelButton(bool enable);
    // The ride and the camera presets grow here; until then the presses are
    // heard but change nothing.
    void RideButtonPressed() {}
    void CameraPress() {}
    void SetTicketProgressBarInitPosition(engine::GameObject* container);
    void UpdateStarCount(int starsEarnedThisLvl);
    engine::Routine ScrollWorldTicketProgressIn();
    void StarReachedTicket();

    // The bar's width from a fraction of the way to the next ticket.
    static void SetTicketProgressBar(engine::RectTransform* barRT, float progress);
    // The percentage text of a fraction: "0.5%", "37.5%", "100%".
    static std::string ProgressFloatToString(float num);

private:
    engine::Routine RollTicketProgress(int from, int to);
    void ShowTicketProgress(float totalStarsShown);
    int TotalStars(int extraStars) const;
};

}  // namespace loopvard
