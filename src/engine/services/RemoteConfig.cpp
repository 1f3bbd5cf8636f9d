/*
 * Keeps configuration values in three maps: defaults, fetched and active. A fetch runs its source
 * on a worker thread; once the delay has passed, FrameUpdate collects the result and FinishFetch
 * stores it in fetched_. Only ActivateAsync copies that to active_, which GetValue reads before
 * the defaults. The worker is given its own copy of the source and hands its result over through
 * the Trip, so the maps need no lock.
 */
#include "engine/services/RemoteConfig.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// How long the frame a fetch falls due in may wait for the worker: a local
// file is read well within it, which keeps runs repeatable; a worker that
// takes longer is then only polled.
constexpr auto kDueFrameWait = std::chrono::milliseconds(50);

}  // namespace

// Held by shared_ptr on both sides, so whichever lets go last frees it, and a detached worker
// still has a mutex and a place for its result.
struct RemoteConfig::Trip {
    std::mutex mutex;  // guards result
    std::condition_variable handedOver;
    std::optional<FetchResult> result;
    bool waited = false;  // the due frame's wait is spent
    std::thread worker;
};

RemoteConfig::RemoteConfig(RemoteConfigSource source, float fetchDelaySeconds)
    : source_(std::move(source)), fetchDelay_(fetchDelaySeconds) {}

RemoteConfig::~RemoteConfig() {
    if (trip_ && trip_->worker.joinable()) {
        // a trip that has not come back is not waited for: it owns its copy
        // of the source and its share of the trip, and ends on its own
        trip_->worker.detach();
    }
}

RemoteConfig* RemoteConfig::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<RemoteConfig>() : nullptr;
}

void RemoteConfig::SetDefaultsAsync(std::vector<std::pair<std::string, RemoteConfigValue>> defaults,
                                    std::function<void()> done) {
    for (auto& [key, value] : defaults) {
        defaults_[key] = std::move(value);
    }
    due_.push_back(std::move(done));
}

void RemoteConfig::FetchAsync(TimeSpan cacheExpiration, std::function<void(TaskState)> done) {
    // Checked before the cache, so a request that joins a running trip has its own cacheExpiration
    // ignored.
    if (fetching_) {
        // one trip at a time: a second request shares the first one's answer
        auto first = std::move(fetchDone_);
        fetchDone_ = [first = std::move(first), done = std::move(done)](TaskState s) {
            first(s);
            done(s);
        };
        return;
    }
    // With an expiry of 12 hours, a success 3 hours ago answers from the cache, while one exactly
    // 12 hours old starts a new trip. Before the first success there is no cache to answer.
    if (lastSuccess_ && Time::Now() - *lastSuccess_ < cacheExpiration) {
        due_.push_back([done = std::move(done)] { done(TaskState::Completed); });
        return;
    }
    fetching_ = true;
    fetchDone_ = std::move(done);
    fetchDueTime_ = Time::unscaledTime() + fetchDelay_;
    trip_ = std::make_shared<Trip>();
    trip_->worker = std::thread([trip = trip_, source = source_] {
        FetchResult result = source();
        std::lock_guard lock(trip->mutex);
        trip->result = std::move(result);
        trip->handedOver.notify_all();
    });
}

void RemoteConfig::ActivateAsync(std::function<void()> done) {
    // The map is replaced whole: a key the last successful fetch lacked falls back to its default,
    // and activating before any success leaves active_ empty.
    active_ = fetched_;
    due_.push_back(std::move(done));
}

FetchInfo RemoteConfig::Info() const {
    return info_;
}

RemoteConfigValue RemoteConfig::GetValue(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) {
        return it->second;
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        return it->second;
    }
    return {};
}

void RemoteConfig::FrameUpdate() {
    // Moved out first, because a callback may call SetDefaultsAsync or ActivateAsync and add to
    // due_ during the loop; what it adds runs next frame.
    auto due = std::move(due_);
    due_.clear();
    for (auto& done : due) {
        if (done) {
            done();
        }
    }
    if (!fetching_ || Time::unscaledTime() < fetchDueTime_) {
        return;
    }
    std::optional<FetchResult> result;
    {
        std::unique_lock lock(trip_->mutex);
        if (!trip_->waited) {
            trip_->waited = true;
            // wait_for releases the mutex while waiting, so the worker can store its result; the
            // predicate catches a result stored before the wait began.
            trip_->handedOver.wait_for(lock, kDueFrameWait,
                                       [&] { return trip_->result.has_value(); });
        }
        result = std::move(trip_->result);
    }
    if (result) {
        // The join must come before the reset: destroying a joinable std::thread ends the program.
        trip_->worker.join();  // it has handed over and is ending
        trip_.reset();
        FinishFetch(std::move(*result));
    }
}

void RemoteConfig::FinishFetch(FetchResult result) {
    fetching_ = false;
    info_.lastFetchStatus = result.status;
    info_.lastFetchFailureReason = result.reason;
    // A failed fetch leaves fetched_ and lastSuccess_ as they were, so older values can still be
    // activated and the cache still counts from the last success.
    if (result.status == LastFetchStatus::Success) {
        fetched_ = std::move(result.values);
        info_.fetchTime = Time::Now();
        lastSuccess_ = info_.fetchTime;
    } else if (result.reason == FetchFailureReason::Throttled) {
        info_.throttledEndTime = result.throttledEndTime;
    }
    // Emptied before the call, with fetching_ already false, so the handler can itself start the
    // next fetch and have its callback kept.
    auto done = std::move(fetchDone_);
    fetchDone_ = nullptr;
    if (done) {
        done(result.task);
    }
}

FetchResult FetchFromFile(const std::string& path) {
    FetchResult result;
    // quietly: this runs on the worker, away from the engine's log
    std::string error;
    const auto bytes = Files::ReadAllBytesQuietly(path, error);
    if (!bytes) {
        result.status = LastFetchStatus::Failure;
        result.reason = FetchFailureReason::Error;
        result.task = TaskState::Faulted;
        return result;
    }
    const std::optional<JsonValue> json = ParseJson(std::string(bytes->begin(), bytes->end()));
    const JsonValue::Object* members = json ? json->object() : nullptr;
    if (members == nullptr) {
        result.status = LastFetchStatus::Failure;
        result.reason = FetchFailureReason::Error;
        result.task = TaskState::Faulted;
        return result;
    }
    for (const auto& [key, node] : *members) {
        // integer() is tried before number(), so 5 is kept as a long, while 2.5 falls through and
        // is stored as the text "2.500000". Nulls, arrays and objects match no branch and their
        // keys are left out.
        if (const bool* b = node.boolean()) {
            result.values[key] = RemoteConfigValue::FromBool(*b);
        } else if (auto whole = node.integer()) {
            result.values[key] = RemoteConfigValue::FromLong(*whole);
        } else if (const auto d = node.number()) {
            result.values[key] = RemoteConfigValue::FromText(std::to_string(*d));
        } else if (const std::string* s = node.string()) {
            result.values[key] = RemoteConfigValue::FromText(*s);
        }
    }
    return result;
}

RemoteConfig& AddDesktopRemoteConfig(Engine& engine) {
    const std::string path = Files::Combine(engine.persistentDataPath(), "remote_config.json");
    return engine.AddSystem(
        std::make_unique<RemoteConfig>([path] { return FetchFromFile(path); }, 0.25f));
}

}  // namespace engine
