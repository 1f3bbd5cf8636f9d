/*
 * Checks the in-app review services, whose calls return an operation object that is filled in
 * later. On the desktop form, a request or launch stays pending until DeliverCompletions runs, and
 * the result of a finished request is what a launch takes. The caller keeps the operation and
 * looks at isDone before using its error or result.
 */
#include <gtest/gtest.h>

#include "engine/services/InAppReview.h"

namespace engine {
namespace {

TEST(InAppReviewTest, ARequestPreparesAFlowAtTheNextDelivery) {
    DesktopInAppReview review;
    const ReviewOperationPtr request = review.RequestReviewFlow();
    EXPECT_FALSE(request->isDone);
    review.DeliverCompletions();
    ASSERT_TRUE(request->isDone);
    EXPECT_EQ(request->error, ReviewErrorCode::NoError);
    ASSERT_NE(request->result, nullptr);
    EXPECT_EQ(review.requests(), 1);
}

// A prepared flow is used up by its first launch. The launch is counted when it is called, before
// its operation is done.
TEST(InAppReviewTest, AFlowLaunchesOnceAndIsCounted) {
    DesktopInAppReview review;
    const ReviewOperationPtr request = review.RequestReviewFlow();
    review.DeliverCompletions();
    const ReviewOperationPtr launch = review.LaunchReviewFlow(request->result);
    EXPECT_EQ(review.launches(), 1);
    EXPECT_FALSE(launch->isDone);
    review.DeliverCompletions();
    EXPECT_TRUE(launch->isDone);
    EXPECT_EQ(launch->error, ReviewErrorCode::NoError);
    // The same flow again: the operation still completes, but with RequestFailed, and the count
    // stays at 1.
    const ReviewOperationPtr again = review.LaunchReviewFlow(request->result);
    review.DeliverCompletions();
    EXPECT_EQ(again->error, ReviewErrorCode::RequestFailed);
    EXPECT_EQ(review.launches(), 1);
    review.LaunchReviewFlow(nullptr);
    EXPECT_EQ(review.launches(), 1);
}

// With true passed to the constructor, a request still finishes at the next delivery, but with an
// error and a null result.
TEST(InAppReviewTest, FailingRequestsPrepareNothing) {
    DesktopInAppReview review(true);
    const ReviewOperationPtr request = review.RequestReviewFlow();
    review.DeliverCompletions();
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->error, ReviewErrorCode::RequestFailed);
    EXPECT_EQ(request->result, nullptr);
    EXPECT_EQ(ReviewErrorCodeName(request->error), "RequestFailed");
}

// The null form finishes at once, so a caller that waits for isDone does not hang where nothing
// delivers completions.
TEST(InAppReviewTest, WithoutAStorePlatformEverythingIsDoneAndUnavailable) {
    NullInAppReview review;
    const ReviewOperationPtr request = review.RequestReviewFlow();
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->error, ReviewErrorCode::NotAvailable);
}

}  // namespace
}  // namespace engine
