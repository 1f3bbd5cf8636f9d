#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Rewarded video ads through an ad-mediation service. Its events are
// delivered on the game loop by `DeliverEvents`, never from inside `Show`.
class RewardedVideo {
public:
    enum class Event { Opened, Started, Ended, Rewarded, Closed, AvailabilityChanged, ShowFailed };

    struct Listener {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(bool available)> availabilityChanged;
        std::function<void()> started;
        std::function<void()> ended;
        // The player has earned the reward of the video on screen.
        std::function<void()> rewarded;
        std::function<void()> showFailed;
    };

    virtual ~RewardedVideo() = default;
    // Hands over the application key the ad service issued; the key is a
    // secret of the build and is never logged.
    virtual void Init(const std::string& appKey) = 0;
    // The ad service's own check of its set-up; it only logs.
    virtual void ValidateIntegration() = 0;
    virtual bool IsAvailable() const = 0;
    // Starts a video when one is available; else does nothing.
    virtual void Show() = 0;
    // The app was paused (true) or resumed (false).
    virtual void SetPaused(bool paused) = 0;
    // The player closes the showing video now.
    virtual void Close() {}
    // True while a video covers the screen.
    virtual bool IsShowing() const { return false; }
    // Seconds until the showing video reaches its reward.
    virtual float SecondsLeft() const { return 0.0f; }
    // Advances a showing video by `seconds` and delivers the pending events.
    virtual void DeliverEvents(float seconds) = 0;

    // Replaces the listener; an empty one drops the events.
    void SetListener(Listener listener) { listener_ = std::move(listener); }

protected:
    // Events raised now wait for the next delivery, so that a listener that
    // shows the next video sees its events a frame later.
    void Raise(Event event, bool available = false) { pending_.emplace_back(event, available); }
    void DeliverPending();

private:
    Listener listener_;
    std::vector<std::pair<Event, bool>> pending_;
};

// No ad network: never available.
class NullRewardedVideo final : public RewardedVideo {
public:
    void Init(const std::string&) override {}
    void ValidateIntegration() override {}
    bool IsAvailable() const override { return false; }
    void Show() override {}
    void SetPaused(bool) override {}
    void DeliverEvents(float) override {}
};

// The desktop form: a video "plays" for a set time, reaches its reward and
// closes; the player may close it earlier. While the app is paused the video
// stands still. With `unavailable` set no video is ever ready, to try the
// not-ready path.
class TimedRewardedVideo final : public RewardedVideo {
public:
    static constexpr float DEFAULT_SECONDS = 2.0f;

    explicit TimedRewardedVideo(bool unavailable, float seconds = DEFAULT_SECONDS);

    void Init(const std::string& appKey) override;
    void ValidateIntegration() override;
    bool IsAvailable() const override { return !unavailable_ && !showing_; }
    void Show() override;
    void SetPaused(bool paused) override { paused_ = paused; }
    void Close() override;
    bool IsShowing() const override { return showing_; }
    float SecondsLeft() const override { return showing_ ? seconds_ - elapsed_ : 0.0f; }
    void DeliverEvents(float seconds) override;

private:
    void Finish(bool reachedReward);

    bool unavailable_;
    float seconds_;
    bool showing_ = false;
    bool paused_ = false;
    float elapsed_ = 0.0f;
};

// For tests: records what the game asks and delivers whatever events a test
// queues, in any order, at the next delivery.
class RecordingRewardedVideo final : public RewardedVideo {
public:
    bool available = true;
    int initCalls = 0;
    std::string appKey;
    int validations = 0;
    int shows = 0;
    int closes = 0;
    std::vector<bool> pauseStates;

    void Queue(Event event, bool availableNow = false) { Raise(event, availableNow); }

    void Init(const std::string& key) override {
        ++initCalls;
        appKey = key;
    }
    void ValidateIntegration() override { ++validations; }
    bool IsAvailable() const override { return available; }
    void Show() override { ++shows; }
    void SetPaused(bool paused) override { pauseStates.push_back(paused); }
    void Close() override { ++closes; }
    void DeliverEvents(float) override { DeliverPending(); }
};

}  // namespace engine
