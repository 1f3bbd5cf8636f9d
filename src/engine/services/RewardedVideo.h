#pragma once

#include <functional>
#include <vector>

namespace engine {

// Rewarded video ads. Its events (opened, closed with whether the reward was
// reached, availability changed) are delivered on the game loop by
// `DeliverEvents`, never from inside `Show`.
class RewardedVideo {
public:
    struct Listener {
        std::function<void()> opened;
        std::function<void(bool rewarded)> closed;
        std::function<void(bool available)> availabilityChanged;
    };

    virtual ~RewardedVideo() = default;
    virtual bool IsAvailable() const = 0;
    // Starts a video when one is available; else does nothing.
    virtual void Show() = 0;
    // True while a video covers the screen.
    virtual bool IsShowing() const { return false; }
    // Seconds until the showing video reaches its reward.
    virtual float SecondsLeft() const { return 0.0f; }
    // Advances a showing video by `seconds` and delivers the pending events.
    virtual void DeliverEvents(float seconds) = 0;

    // Replaces the listener; an empty one drops the events.
    void SetListener(Listener listener) { listener_ = std::move(listener); }

protected:
    const Listener& listener() const { return listener_; }

private:
    Listener listener_;
};

// No ad network: never available.
class NullRewardedVideo final : public RewardedVideo {
public:
    bool IsAvailable() const override { return false; }
    void Show() override {}
    void DeliverEvents(float) override {}
};

// The desktop form: a video "plays" for a set time and then pays. With
// `unavailable` set no video is ever ready, to try the not-ready path.
class TimedRewardedVideo final : public RewardedVideo {
public:
    static constexpr float DEFAULT_SECONDS = 2.0f;

    explicit TimedRewardedVideo(bool unavailable, float seconds = DEFAULT_SECONDS);

    bool IsAvailable() const override { return !unavailable_ && !showing_; }
    void Show() override;
    bool IsShowing() const override { return showing_; }
    float SecondsLeft() const override { return showing_ ? seconds_ - elapsed_ : 0.0f; }
    void DeliverEvents(float seconds) override;

private:
    enum class Event { Opened, Rewarded, AvailabilityChanged };

    bool unavailable_;
    float seconds_;
    bool showing_ = false;
    float elapsed_ = 0.0f;
    std::vector<Event> pending_;
};

}  // namespace engine
