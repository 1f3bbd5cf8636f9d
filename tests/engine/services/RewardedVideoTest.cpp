#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/RewardedVideo.h"

namespace engine {
namespace {

// Records the events a video service delivers, in order.
struct Recorder {
    std::vector<std::string> events;
    RewardedVideo::Listener Listener() {
        return {.opened = [this] { events.push_back("opened"); },
                .closed = [this](bool r) { events.push_back(r ? "rewarded" : "closed"); },
                .availabilityChanged =
                    [this](bool a) { events.push_back(a ? "available" : "unavailable"); }};
    }
};

TEST(RewardedVideo, ADesktopVideoPaysAfterItsTimeOnTheGameLoop) {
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
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "unavailable"}));
    EXPECT_FLOAT_EQ(videos.SecondsLeft(), 0.5f);
    videos.DeliverEvents(0.49f);
    EXPECT_EQ(recorder.events.size(), 2u);
    videos.DeliverEvents(0.02f);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"opened", "unavailable", "rewarded", "available"}));
    EXPECT_TRUE(videos.IsAvailable());
}

TEST(RewardedVideo, UnavailableVideosNeverShowNorPay) {
    TimedRewardedVideo videos(true);
    Recorder recorder;
    videos.SetListener(recorder.Listener());
    EXPECT_FALSE(videos.IsAvailable());
    videos.Show();
    videos.DeliverEvents(10.0f);
    EXPECT_FALSE(videos.IsShowing());
    EXPECT_TRUE(recorder.events.empty());
    NullRewardedVideo none;
    EXPECT_FALSE(none.IsAvailable());
}

}  // namespace
}  // namespace engine
