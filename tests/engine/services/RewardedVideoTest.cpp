/*
 * Checks the order and timing of the events a rewarded video reports. Show and Close change the
 * state at once, but the listener hears of it only when DeliverEvents runs, which also moves the
 * playing time forward. A Recorder turns each callback into a word, so a test can compare whole
 * sequences. The timed, unavailable, null and recording forms are covered in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/RewardedVideo.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Records the events a video service delivers, in order.
struct Recorder {
    Events events;
    // The callbacks hold a pointer to this recorder, so it must neither move nor go away while the
    // service can still deliver events.
    RewardedVideo::Listener Listener() {
        return {.opened = [this] { events.push_back("opened"); },
                .closed = [this] { events.push_back("closed"); },
                .availabilityChanged =
                    [this](bool a) { events.push_back(a ? "available" : "unavailable"); },
                .started = [this] { events.push_back("started"); },
                .ended = [this] { events.push_back("ended"); },
                .rewarded = [this] { events.push_back("rewarded"); },
                .showFailed = [this] { events.push_back("showFailed"); }};
    }
};

TEST(RewardedVideo, ADesktopVideoReportsItsRewardBeforeItClosesOnTheGameLoop) {
    // The first argument makes videos unavailable when true; the second is the playing time in
    // seconds.
    TimedRewardedVideo videos(false, 1.0f);
    Recorder recorder;
    videos.SetListener(recorder.Listener());
    ASSERT_TRUE(videos.IsAvailable());
    videos.Show();
    EXPECT_TRUE(recorder.events.empty()) << "events wait for the game loop";
    EXPECT_TRUE(videos.IsShowing());
    EXPECT_FALSE(videos.IsAvailable());
    videos.Show();  // a second press while one plays changes nothing
    videos.DeliverEvents(0.5f);
    EXPECT_EQ(recorder.events, (Events{"opened", "unavailable", "started"}));
    EXPECT_FLOAT_EQ(videos.SecondsLeft(), 0.5f);
    // Brings the total to 0.99 s, just short of the end, so no event may be added. The next 0.02 s
    // crosses 1 s and releases the closing sequence, with the reward ahead of "closed".
    videos.DeliverEvents(0.49f);
    EXPECT_EQ(recorder.events.size(), 3u);
    videos.DeliverEvents(0.02f);
    EXPECT_EQ(recorder.events, (Events{"opened", "unavailable", "started", "ended", "rewarded",
                                       "closed", "available"}));
    EXPECT_TRUE(videos.IsAvailable());
}

TEST(RewardedVideo, APausedVideoStandsStillAndAnEarlyCloseEarnsNothing) {
    TimedRewardedVideo videos(false, 1.0f);
    Recorder recorder;
    videos.SetListener(recorder.Listener());
    videos.Show();
    videos.DeliverEvents(0.25f);
    videos.SetPaused(true);
    // Five seconds would finish the video if the pause didn't stop its clock; 0.75 s must remain
    // from before.
    videos.DeliverEvents(5.0f);
    EXPECT_TRUE(videos.IsShowing());
    EXPECT_FLOAT_EQ(videos.SecondsLeft(), 0.75f);
    videos.SetPaused(false);
    videos.DeliverEvents(0.25f);
    // Drops the opening events so that the comparison below sees just what Close causes. Half a
    // second is still unplayed, hence no "rewarded".
    recorder.events.clear();
    videos.Close();
    // A delivery of zero seconds still hands over waiting events.
    videos.DeliverEvents(0.0f);
    EXPECT_EQ(recorder.events, (Events{"ended", "closed", "available"}));
    videos.Close();  // nothing showing: nothing more
    videos.DeliverEvents(5.0f);
    EXPECT_EQ(recorder.events.size(), 3u);
}

TEST(RewardedVideo, UnavailableVideosNeverShowNorPay) {
    TimedRewardedVideo videos(true);
    Recorder recorder;
    videos.SetListener(recorder.Listener());
    EXPECT_FALSE(videos.IsAvailable());
    videos.Show();
    // Refusing to show is silent: not even "showFailed" is reported.
    videos.DeliverEvents(10.0f);
    EXPECT_FALSE(videos.IsShowing());
    EXPECT_TRUE(recorder.events.empty());
    NullRewardedVideo none;
    EXPECT_FALSE(none.IsAvailable());
}

TEST(RewardedVideo, TheRecordingFormDeliversQueuedEventsInTheirOrderAtTheNextDelivery) {
    RecordingRewardedVideo videos;
    Recorder recorder;
    videos.SetListener(recorder.Listener());
    using E = RewardedVideo::Event;
    // An order no real playback would give, so that any sorting or filtering of the queue would
    // show up.
    for (E e : {E::Closed, E::ShowFailed, E::Rewarded, E::Opened}) {
        videos.Queue(e);
    }
    videos.Queue(E::AvailabilityChanged, true);
    EXPECT_TRUE(recorder.events.empty());
    videos.DeliverEvents(0.0f);
    EXPECT_EQ(recorder.events, (Events{"closed", "showFailed", "rewarded", "opened", "available"}));
    videos.DeliverEvents(0.0f);
    EXPECT_EQ(recorder.events.size(), 5u) << "each event is delivered once";
}

}  // namespace
}  // namespace engine
