/*
 * Prepares an in-app review ahead of time and launches it later. LoadReviewWindow starts
 * RequestReview, which checks the request once a frame and keeps its result in playReviewInfo;
 * ShowReviewWindow uses that result up and hands it to LaunchReview. Analytics events go out only
 * while a Firebase instance exists.
 */
#include "menus/GameReviewManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/PhoneServices.h"
#include "services/FirebaseManager.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

void SendReviewEvent(const char* result) {
    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->ReviewEvent(result);
    }
}

}  // namespace

void GameReviewManager::LoadReviewWindow() {
    if (playReviewInfo != nullptr || requesting) {
        engine::Log::Info("Review window already loaded");
        return;
    }
    engine::PhoneServices* services = engine::PhoneServices::Current();
    if (services == nullptr) {
        return;
    }
    reviewManager = &services->inAppReview();
    requesting = true;
    StartRoutine(RequestReview());
}

engine::Routine GameReviewManager::RequestReview() {
    const engine::ReviewOperationPtr request = reviewManager->RequestReviewFlow();
    while (!request->isDone) {
        co_await engine::NextFrame{};
    }
    // Cleared before the error check, so a failed request does not block the next attempt to load.
    requesting = false;
    if (request->error != engine::ReviewErrorCode::NoError || request->result == nullptr) {
        engine::Log::Info(std::string(engine::ReviewErrorCodeName(request->error)));
        SendReviewEvent("LoadReviewError");
        co_return;
    }
    playReviewInfo = request->result;
    SendReviewEvent("InGameReviewLoad");
}

void GameReviewManager::ShowReviewWindow() {
    if (playReviewInfo == nullptr || reviewManager == nullptr) {
        return;
    }
    if (GameValues* values = GameValues::instance) {
        // Set before SaveGameData below, so the saved state carries the new time.
        values->lastTimeReviewRequested = engine::Time::Now();
    }
    SendReviewEvent("InGameReviewShow");
    if (GameValues* values = GameValues::instance) {
        SaveSystem::SaveGameData(*values);
    }
    ++reviewWindowsShown;
    // Taking the flow out of the member makes a second call return early. The routine owns it by
    // value, which keeps it alive while the launch is pending.
    std::shared_ptr<engine::ReviewInfo> flow = std::move(playReviewInfo);
    playReviewInfo = nullptr;
    StartRoutine(LaunchReview(std::move(flow)));
}

engine::Routine GameReviewManager::LaunchReview(std::shared_ptr<engine::ReviewInfo> flow) {
    const engine::ReviewOperationPtr launch = reviewManager->LaunchReviewFlow(flow);
    while (!launch->isDone) {
        co_await engine::NextFrame{};
    }
    // A failed launch is only logged; the request time and the counter have already changed.
    if (launch->error != engine::ReviewErrorCode::NoError) {
        engine::Log::Info(std::string(engine::ReviewErrorCodeName(launch->error)));
    }
}

}  // namespace loopvard
