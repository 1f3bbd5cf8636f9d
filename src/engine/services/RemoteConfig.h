#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/EngineSystem.h"
#include "engine/services/RemoteConfigValue.h"

namespace engine {

class Engine;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };
// How an asynchronous step ended.
enum class TaskState { Completed, Faulted, Canceled };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    DateTime fetchTime;
    DateTime throttledEndTime;
};

// What one trip to the server brought back.
struct FetchResult {
    TaskState task = TaskState::Completed;
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::Unknown;
    DateTime throttledEndTime;
    std::map<std::string, RemoteConfigValue, std::less<>> values;
};

// The server side of a fetch. Runs on a worker thread, never on the game loop;
// the frame never waits for it, and a trip still running when the service
// goes is abandoned.
using RemoteConfigSource = std::function<FetchResult()>;

// Remote configuration: in-app defaults, a fetch with a cache expiry,
// activation of the fetched values and typed reads. The fetch itself runs off
// the game loop; every completion is delivered on the game loop (in
// FrameUpdate), so the game's handlers never race the frame.
class RemoteConfig final : public EngineSystem {
public:
    // A fetch completes no earlier than `fetchDelaySeconds` of frame time
    // after it was asked for.
    RemoteConfig(RemoteConfigSource source, float fetchDelaySeconds);
    ~RemoteConfig() override;

    // The current engine's service; null when it has none.
    static RemoteConfig* Current();

    // Defaults are in place when this returns; `done` follows on the next frame.
    void SetDefaultsAsync(std::vector<std::pair<std::string, RemoteConfigValue>> defaults,
                          std::function<void()> done);
    // Within `cacheExpiration` of the last successful fetch the cache answers.
    void FetchAsync(TimeSpan cacheExpiration, std::function<void(TaskState)> done);
    // Makes the fetched values the active ones; `done` follows on the next frame.
    void ActivateAsync(std::function<void()> done);

    FetchInfo Info() const;
    // The active fetched value, else the default, else a value that reads 0 and false.
    RemoteConfigValue GetValue(std::string_view key) const;

    void FrameUpdate() override;

private:
    struct Trip;  // one fetch's worker and what it hands over

    void FinishFetch(FetchResult result);

    RemoteConfigSource source_;
    float fetchDelay_;

    std::shared_ptr<Trip> trip_;  // shared with the worker, which may outlive us
    bool fetching_ = false;
    double fetchDueTime_ = 0;
    std::function<void(TaskState)> fetchDone_;
    std::vector<std::function<void()>> due_;  // completions for the next frame

    std::map<std::string, RemoteConfigValue, std::less<>> defaults_;
    std::map<std::string, RemoteConfigValue, std::less<>> fetched_;
    std::map<std::string, RemoteConfigValue, std::less<>> active_;
    FetchInfo info_;
    std::optional<DateTime> lastSuccess_;
};

// The desktop form: the server's values are the file `path`, a JSON object of
// keys to numbers, booleans or strings. A missing file is a server that cannot
// be reached (the fetch fails); a file that cannot be read as Files reads (a
// folder, a pipe, a device, too large) or is not such an object is a faulted
// fetch.
FetchResult FetchFromFile(const std::string& path);

// Adds the desktop form to `engine`, reading "remote_config.json" in its
// persistent data folder a quarter second after each fetch is asked for.
RemoteConfig& AddDesktopRemoteConfig(Engine& engine);

}  // namespace engine
