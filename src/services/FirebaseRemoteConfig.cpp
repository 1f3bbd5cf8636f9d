/*
 * Runs remote configuration as a chain of asynchronous steps: set the defaults, fetch, then
 * activate. Each step is started by the completion of the one before it, so a missing service or a
 * destroyed component simply ends the chain. FetchComplete is where the outcome is judged, and a
 * successful fetch is passed on through the flag in FirebaseManager. The getters ask the service
 * directly and do not look at that flag.
 */
#include "services/FirebaseRemoteConfig.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "services/FirebaseManager.h"

namespace loopvard {
namespace {

using engine::RemoteConfigValue;

// The in-app defaults, in the order they are handed over.
std::vector<std::pair<std::string, RemoteConfigValue>> Defaults() {
    return {
        {"default_camera_view", RemoteConfigValue::FromLong(1)},
        {"show_first_coaster_message", RemoteConfigValue::FromBool(false)},
        {"autoswipe_horizontal_scroll", RemoteConfigValue::FromBool(true)},
        {"tutorial_pointer_type", RemoteConfigValue::FromLong(1)},
        {"tutorial_extended", RemoteConfigValue::FromBool(true)},
        {"show_rotate_instructions", RemoteConfigValue::FromBool(true)},
        {"loose_coasters", RemoteConfigValue::FromBool(true)},
        {"tutorial_skip_main_menu", RemoteConfigValue::FromBool(true)},
        {"seaside_easy_level_01", RemoteConfigValue::FromLong(1)},
        {"seaside_easy_level_02", RemoteConfigValue::FromLong(0)},
        {"seaside_easy_level_03", RemoteConfigValue::FromLong(0)},
        {"seaside_easy_level_05", RemoteConfigValue::FromLong(0)},
        {"seaside_easy_level_06", RemoteConfigValue::FromLong(0)},
    };
}

// The second argument is the hours, which gives the 12-hour cache.
const engine::TimeSpan kCacheExpiration(0, 12, 0, 0);

}  // namespace

void FirebaseRemoteConfig::InitializeFirebaseRemoteConfig() {
    engine::RemoteConfig* service = engine::RemoteConfig::Current();
    if (service == nullptr) {
        engine::Log::Warning("Remote config: no service in this run");
        return;
    }
    // The completion may run after this component is gone. The handle can be tested for that,
    // which a captured `this` could not.
    engine::Handle<FirebaseRemoteConfig> self(this);
    // The fetch starts from the completion, so the defaults are already in place when fetched
    // values arrive.
    service->SetDefaultsAsync(Defaults(), [self] {
        if (self) {
            self->FetchDataAsync();
        }
    });
}

void FirebaseRemoteConfig::FetchDataAsync() {
    engine::RemoteConfig* service = engine::RemoteConfig::Current();
    if (service == nullptr) {
        return;
    }
    engine::Handle<FirebaseRemoteConfig> self(this);
    service->FetchAsync(kCacheExpiration, [self](engine::TaskState state) {
        if (self) {
            self->FetchComplete(state);
        }
    });
}

void FirebaseRemoteConfig::FetchComplete(engine::TaskState fetchTask) {
    // Only logs how the task ended. Canceled and faulted tasks go on as well, because the decision
    // below rests on the status the service itself reports.
    switch (fetchTask) {
        case engine::TaskState::Canceled:
            engine::Log::Info("Fetch canceled.");
            break;
        case engine::TaskState::Faulted:
            engine::Log::Info("Fetch encountered an error.");
            break;
        case engine::TaskState::Completed:
            engine::Log::Info("Fetch completed successfully!");
            break;
    }
    engine::RemoteConfig* service = engine::RemoteConfig::Current();
    if (service == nullptr) {
        return;
    }
    const engine::FetchInfo info = service->Info();
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Success: {
            // Turned into text now and captured by value, since `info` is a local that is gone
            // when the activation completes.
            const std::string fetchTime = info.fetchTime.ToString();
            service->ActivateAsync([fetchTime] {
                engine::Log::Info("Remote data loaded and ready (last fetch time " + fetchTime +
                                  ").");
            });
            // FirebaseManager sits on the same object, so a plain component lookup finds it.
            if (auto* manager = GetComponent<FirebaseManager>()) {
                manager->remoteConfigFetched = true;
            }
            break;
        }
        case engine::LastFetchStatus::Failure:
            // A failure for any reason other than these two leaves the flag alone and logs nothing
            // further.
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled) {
                engine::Log::Info("Fetch throttled until " + info.throttledEndTime.ToString());
            } else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error) {
                engine::Log::Info("Fetch failed for unknown reason");
            }
            break;
        case engine::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
    }
}

// Without a service this reads 0, the same as an unknown key, so the result alone cannot tell a
// configured 0 from a missing value.
std::int64_t FirebaseRemoteConfig::GetRemoteConfigIntValue(const std::string& key) const {
    const engine::RemoteConfig* service = engine::RemoteConfig::Current();
    return service ? service->GetValue(key).LongValue() : 0;
}

bool FirebaseRemoteConfig::GetRemoteConfigBoolValue(const std::string& key) const {
    const engine::RemoteConfig* service = engine::RemoteConfig::Current();
    return service ? service->GetValue(key).BooleanValue() : false;
}

}  // namespace loopvard
