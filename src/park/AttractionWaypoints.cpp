/*
 * Picks a guest's next destination by drawing random numbers until the result differs from the
 * last place, then looks up the position to walk to.
 */
#include "park/AttractionWaypoints.h"

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "park/ParkRandom.h"
#include "park/ParkStateDump.h"

namespace loopvard {

namespace {

// Up to 1 the bands give 10% ShopA, 15% ShopB, 20% DeadEnd1, 15% AttractionA, 20% AttractionB and
// 20% DeadEnd2, so 0.3 falls in DeadEnd1. Anything above 1 is the coaster.
std::string Destination(float r) {
    if (r < 0.1f) {
        return "ShopA";
    }
    if (r < 0.25f) {
        return "ShopB";
    }
    if (r < 0.45f) {
        return "DeadEnd1";
    }
    if (r < 0.6f) {
        return "AttractionA";
    }
    if (r < 0.8f) {
        return "AttractionB";
    }
    if (r > 1.0f) {
        return "RollerCoaster";
    }
    return "DeadEnd2";
}

}  // namespace

void AttractionWaypoints::Awake() {
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
    AddParkStateDump();
}

GuestData AttractionWaypoints::GetNewTarget(const std::string& lastAttractionVisited) {
    GuestData data;
    // An upper bound of 4 puts three quarters of the draws above 1; a bound of 1 puts none there.
    const float top = gameManager && gameManager->trackComplete == 1 ? 4.0f : 1.0f;
    for (;;) {
        data.attractionToVisit = Destination(ParkRandom::Range(0.0f, top));
        if (data.attractionToVisit == "RollerCoaster") {
            data.moveType = "Run";
        }
        if (data.attractionToVisit != lastAttractionVisited) {
            break;
        }
        // Undoes the "Run" of a rejected coaster draw, or the guest would run to the next choice.
        data.moveType = "Walk";
    }
    if (data.attractionToVisit == "RollerCoaster") {
        engine::GameObject* scene = FindRootObject("Scene");
        engine::Transform* depot =
            scene != nullptr ? FindChildNamed(scene->transform(), "DepotContainer") : nullptr;
        if (depot != nullptr && depot->GetChild(1) != nullptr) {
            data.target = depot->GetChild(1)->position();
        }
    } else if (engine::Transform* waypoint = FindChildNamed(transform(), data.attractionToVisit)) {
        if (waypoint->GetChild(1) != nullptr) {
            data.target = waypoint->GetChild(1)->position();
        }
    }
    return data;
}

}  // namespace loopvard
