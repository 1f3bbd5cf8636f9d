/*
 * Queues the events of a rewarded video and hands them to the listener later, on the game loop. In
 * the timed form Show and Close change the state at once but only queue their events;
 * DeliverEvents advances the clock, may end the video, then empties the queue. The showing flag
 * drives both availability and the clock, so it changes before the events are raised.
 */
#include "engine/services/RewardedVideo.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void RewardedVideo::DeliverPending() {
    // Emptying the queue before the first handler runs keeps this list fixed during the loop; an
    // event raised by a handler lands in the new queue and waits for the next delivery.
    const std::vector<std::pair<Event, bool>> due = std::exchange(pending_, {});
    for (const auto& [event, available] : due) {
        // Copied: a handler may replace the listener.
        const Listener to = listener_;
        switch (event) {
            case Event::Opened:
                if (to.opened)
                    to.opened();
                break;
            case Event::Started:
                if (to.started)
                    to.started();
                break;
            case Event::Ended:
                if (to.ended)
                    to.ended();
                break;
            case Event::Rewarded:
                if (to.rewarded)
                    to.rewarded();
                break;
            case Event::Closed:
                if (to.closed)
                    to.closed();
                break;
            case Event::AvailabilityChanged:
                if (to.availabilityChanged)
                    to.availabilityChanged(available);
                break;
            case Event::ShowFailed:
                if (to.showFailed)
                    to.showFailed();
                break;
        }
    }
}

TimedRewardedVideo::TimedRewardedVideo(bool unavailable, float seconds)
    : unavailable_(unavailable), seconds_(seconds) {}

void TimedRewardedVideo::Init(const std::string& appKey) {
    Log::Info(appKey.empty() ? "Rewarded videos: initialised without an application key"
                             : "Rewarded videos: initialised");
}

void TimedRewardedVideo::ValidateIntegration() {
    Log::Info(unavailable_ ? "Rewarded videos: integration valid, no video will be ready"
                           : "Rewarded videos: integration valid");
}

void TimedRewardedVideo::Show() {
    if (!IsAvailable()) {
        return;
    }
    showing_ = true;
    elapsed_ = 0.0f;
    Raise(Event::Opened);
    Raise(Event::AvailabilityChanged, false);
    Raise(Event::Started);
}

void TimedRewardedVideo::Close() {
    // An early close pays no reward, and a second close finds nothing showing and raises nothing.
    if (showing_) {
        Finish(false);
    }
}

void TimedRewardedVideo::Finish(bool reachedReward) {
    showing_ = false;
    Raise(Event::Ended);
    // Reported before the close, which is what pays.
    if (reachedReward) {
        Raise(Event::Rewarded);
    }
    Raise(Event::Closed);
    // The showing flag is already cleared, so this reports true unless the object was built as
    // unavailable.
    Raise(Event::AvailabilityChanged, IsAvailable());
}

void TimedRewardedVideo::DeliverEvents(float seconds) {
    if (showing_ && !paused_) {
        elapsed_ += seconds;
        // With a length of 2 seconds and steps of 0.5, the fourth call ends the video, and the
        // delivery below sends the closing events in that same call.
        if (elapsed_ >= seconds_) {
            Finish(true);
        }
    }
    DeliverPending();
}

}  // namespace engine
