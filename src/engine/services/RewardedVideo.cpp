#include "engine/services/RewardedVideo.h"

#include <utility>

namespace engine {

TimedRewardedVideo::TimedRewardedVideo(bool unavailable, float seconds)
    : unavailable_(unavailable), seconds_(seconds) {}

void TimedRewardedVideo::Show() {
    if (!IsAvailable()) {
        return;
    }
    showing_ = true;
    elapsed_ = 0.0f;
    pending_.push_back(Event::Opened);
    pending_.push_back(Event::AvailabilityChanged);
}

void TimedRewardedVideo::DeliverEvents(float seconds) {
    if (showing_) {
        elapsed_ += seconds;
        if (elapsed_ >= seconds_) {
            showing_ = false;
            pending_.push_back(Event::Rewarded);
            pending_.push_back(Event::AvailabilityChanged);
        }
    }
    // A listener may show the next video; its events wait for the next frame.
    const std::vector<Event> due = std::exchange(pending_, {});
    for (Event event : due) {
        const Listener& to = listener();
        switch (event) {
            case Event::Opened:
                if (to.opened)
                    to.opened();
                break;
            case Event::Rewarded:
                if (to.closed)
                    to.closed(true);
                break;
            case Event::AvailabilityChanged:
                if (to.availabilityChanged)
                    to.availabilityChanged(IsAvailable());
                break;
        }
    }
}

}  // namespace engine
