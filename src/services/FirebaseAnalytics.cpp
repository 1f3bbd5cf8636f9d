// The analytics side of FirebaseManager: every event the game reports.
#include <algorithm>
#include <string>

#include "GameVersion.h"
#include "engine/core/Log.h"
#include "engine/services/PhoneServices.h"
#include "services/FirebaseManager.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

using engine::AnalyticsParameters;

const std::string kCurrency = "USD";

// Single-precision numbers widened to double, as the events carry them.
constexpr double REVIEW_CLICK_VALUE = static_cast<double>(0.1f);
// Widened from float this is about 0.0199999996, not the double 0.02, so dropping the f suffix
// would change the reported number.
constexpr double AD_VALUE = static_cast<double>(0.02f);

engine::AnalyticsParameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}
engine::AnalyticsParameter Integer(std::string name, std::int64_t value) {
    return {std::move(name), value};
}
engine::AnalyticsParameter Double(std::string name, double value) {
    return {std::move(name), value};
}
// Added to each event that goes through `app`; the custom events and the attribution events in
// this file go out without it.
engine::AnalyticsParameter Version() {
    return Text("version", GameVersion());
}

}  // namespace

// Pads the level with zeros by hand so that keys sort in playing order: (1, 2, 7) gives
// "001_Seaside_D2_L007", level 42 ends in "_L042" and level 100 in "_L100". A world other than 1
// or 2 adds no prefix, so the key then starts at "_D".
std::string FirebaseManager::GetLevelAsString(int worldNumber, int difficulty, int levelNumber) {
    std::string key;
    if (worldNumber == 1) {
        key = "001_Seaside";
    } else if (worldNumber == 2) {
        key = "002_Pirates";
    }
    key += "_D" + std::to_string(difficulty);
    if (levelNumber < 10) {
        key += "_L00";
    } else if (levelNumber >= 100) {
        key += "_L";
    } else {
        key += "_L0";
    }
    return key + std::to_string(levelNumber);
}

void FirebaseManager::ReviewEvent(const std::string& result) {
    if (app == nullptr) {
        return;
    }
    // Just these two results count as a click and carry the click value; any other result is still
    // logged, with a value of 0.
    const bool click = result == "RateMenuReviewClick" || result == "SettingsMenuReviewClick";
    app->LogEvent("reviewEvent",
                  {Text("result", result), Double("value", click ? REVIEW_CLICK_VALUE : 0.0),
                   Text("currency", kCurrency), Version()});
}

void FirebaseManager::AchievementEarned(const std::string& type, int value) {
    if (app == nullptr) {
        return;
    }
    app->LogEvent(engine::AnalyticsService::kEventUnlockAchievement,
                  {Text("type", type), Integer("value", value), Version()});
}

void FirebaseManager::AdEvent(const std::string& adType) {
    if (app == nullptr) {
        return;
    }
    app->LogEvent(engine::AnalyticsService::kEventAdImpression,
                  {Text("ad_unit_name", adType), Double("value", AD_VALUE),
                   Text("currency", kCurrency), Version()});
}

void FirebaseManager::LevelStartedEvent(int worldNumber, int difficulty, int levelNumber) {
    // Reacts to a single level, world 1, difficulty 1, level 6; a start of any other level returns
    // here without an event.
    if (worldNumber != 1 || difficulty != 1 || levelNumber != 6) {
        return;
    }
    // The tutorial ends with the first build of easy level 6 before it is beaten.
    bool beaten = false;
    // Without a GameValues instance `beaten` stays false and the event is sent. Entries are
    // matched on their first two fields, difficulty and level. Nothing here remembers an earlier
    // send, so each start before the level is beaten reports the tutorial again.
    if (GameValues::instance) {
        const auto& stars = GameValues::instance->seaSideLevelStars;
        beaten = std::any_of(stars.begin(), stars.end(),
                             [](const StarEntry& entry) { return entry[0] == 1 && entry[1] == 6; });
    }
    if (!beaten) {
        TutorialEvent();
    }
}

void FirebaseManager::TutorialEvent() {
    if (app != nullptr) {
        app->LogEvent(engine::AnalyticsService::kEventTutorialComplete,
                      {Integer("tutorialPassResult", 1), Double("value", 0.0),
                       Text("currency", kCurrency), Version()});
    }
    // Tested apart from `app`, because `app` stays null until the dependency check has succeeded
    // while the phone services may already be there.
    if (engine::PhoneServices* services = engine::PhoneServices::Current()) {
        services->engineAnalytics().CustomEvent("tutorialPassed");
        services->attribution().TrackEvent(
            "af_tutorial_completion",
            {{"af_success", "true"}, {"af_content_id", "0"}, {"af_content_type", "category_x"}});
    }
}

void FirebaseManager::PuzzlePassedEvent(int worldNumber, int difficulty, int levelNumber,
                                        int starsEarned, int movesRequired,
                                        bool levelBeatenPreviously, float timeToBeat) {
    const std::string key = GetLevelAsString(worldNumber, difficulty, levelNumber);
    engine::PhoneServices* services = engine::PhoneServices::Current();
    // The analytics event marks a first completion, so a replay of a beaten level skips it. The
    // attribution event further down has no such test and goes out on every pass.
    if (app != nullptr && !levelBeatenPreviously) {
        const std::string mediaSource = services ? services->attribution().MediaSource() : "";
        app->LogEvent("puzzle_end",
                      {Text("levelNumberString", key), Integer("starsEarned", starsEarned),
                       Integer("movesRequired", movesRequired),
                       Double("timeToBeat", static_cast<double>(timeToBeat)), Double("value", 0.0),
                       Text("currency", kCurrency), Version(), Text("mediaSource", mediaSource)});
        engine::Log::Info("mediaSource: " + mediaSource);
    }
    if (services != nullptr) {
        // Attribution parameters are text, so the stars are converted: three stars are sent as
        // "3".
        services->attribution().TrackEvent(
            "af_level_achieved", {{"af_level", key}, {"af_score", std::to_string(starsEarned)}});
    }
}

// Unlike PuzzlePassedEvent this logs replays too and tells them apart with the
// levelBeatenPreviously number, 1 for a replay and 0 for a first pass. Both methods build the
// level key the same way, so their events can be matched on it.
void FirebaseManager::LevelPassedEvent(int worldNumber, int difficulty, int levelNumber,
                                       int starsEarned, int movesRequired,
                                       bool levelBeatenPreviously) {
    const std::string key = GetLevelAsString(worldNumber, difficulty, levelNumber);
    const int beaten = levelBeatenPreviously ? 1 : 0;
    if (app != nullptr) {
        app->LogEvent(
            engine::AnalyticsService::kEventLevelEnd,
            {Text("levelNumberString", key), Integer("starsEarned", starsEarned),
             Integer("movesRequired", movesRequired), Integer("levelBeatenPreviously", beaten),
             Double("value", 0.0), Text("currency", kCurrency), Version()});
    }
    // The engine's own event repeats the key, the stars and the replay number but leaves out the
    // moves.
    if (engine::PhoneServices* services = engine::PhoneServices::Current()) {
        services->engineAnalytics().CustomEvent(
            "endLevel", {Text("levelNumberString", key), Integer("starsEarned", starsEarned),
                         Integer("levelBeatenPreviously", beaten)});
    }
}

void FirebaseManager::WorldUnlocked(int worldNumber) {
    if (app == nullptr) {
        return;
    }
    // The event and its first parameter share one name; the parameter holds the number of the
    // world.
    app->LogEvent("worldUnlocked", {Integer("worldUnlocked", worldNumber), Double("value", 0.0),
                                    Text("currency", kCurrency), Version()});
}

engine::Routine FirebaseManager::InitializeSecondAnalytics() {
    co_await engine::WaitForSeconds{1.0f};
    // Looked up after the wait, not before it, so no pointer to the services is held while the
    // routine is suspended.
    if (engine::PhoneServices* services = engine::PhoneServices::Current()) {
        services->secondaryAnalytics().Initialize();
    }
}

}  // namespace loopvard
