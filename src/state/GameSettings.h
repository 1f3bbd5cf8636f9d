#pragma once

#include <string>

#include "engine/core/Json.h"

namespace loopvard {

// The maintainer's settings of an install: the pages the game opens outside
// itself and the switches of the desktop phone services. Every key has a
// default (GameSettings.cpp, one table); "settings.json" in the data folder
// overrides them key by key.
struct GameSettings {
    static constexpr const char* kFileName = "settings.json";

    // Pages opened in the browser or store app; https addresses only.
    std::string storeUrl;
    std::string chatInviteUrl;
    std::string privacyUrl;
    // The in-app review's request fails, to try the error path.
    bool reviewRequestError = false;
    // Rewarded videos can become ready; false leaves them never ready.
    bool rewardedVideoAvailable = true;
    // The application key the ad service issued for this app; handed over
    // when the ad service starts and never logged.
    std::string adAppKey;

    static GameSettings Defaults();
    // Reads "settings.json" in `folder` over the defaults. A missing file is
    // written with the defaults; an unreadable one, a key of the wrong type or
    // an address that is not https keeps the default, with a warning.
    static GameSettings ReadOrCreate(const std::string& folder);
    // Each known key of the right kind replaces its default; unknown keys are
    // ignored with a warning.
    static GameSettings FromJson(const engine::JsonValue& json);
    engine::JsonValue ToJson() const;

    // The settings of the run: the defaults until the app installs its own.
    static const GameSettings& Current();
    static void SetCurrent(GameSettings settings);
};

}  // namespace loopvard
