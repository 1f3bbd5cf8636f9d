#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class ReviewErrorCode { NoError, RequestFailed, NotAvailable };
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// A prepared review flow; it may be launched once.
struct ReviewInfo {
    int id = 0;
};

// One asynchronous review operation (a flow request or a launch), polled
// once a frame by whoever asked for it.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    // The flow a successful request prepared.
    std::shared_ptr<ReviewInfo> result;
};
using ReviewOperationPtr = std::shared_ptr<ReviewOperation>;

// The store platform's in-app review: request a flow, then launch it.
class InAppReview {
public:
    virtual ~InAppReview() = default;
    virtual ReviewOperationPtr RequestReviewFlow() = 0;
    virtual ReviewOperationPtr LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& flow) = 0;
    // Completes the operations that are due; called once a frame.
    virtual void DeliverCompletions() {}
};

// No store platform: every operation is done at once with NotAvailable.
class NullInAppReview final : public InAppReview {
public:
    ReviewOperationPtr RequestReviewFlow() override;
    ReviewOperationPtr LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& flow) override;
};

// Desktop form: a request prepares a flow at the next frame (or fails with
// RequestFailed when asked to); a launch is logged, counted and done at the
// next frame. A flow launches once; a second launch fails.
class DesktopInAppReview final : public InAppReview {
public:
    explicit DesktopInAppReview(bool requestsFail = false) : requestsFail_(requestsFail) {}
    ReviewOperationPtr RequestReviewFlow() override;
    ReviewOperationPtr LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& flow) override;
    void DeliverCompletions() override;

    int requests() const { return requests_; }
    int launches() const { return launches_; }

private:
    struct Pending {
        ReviewOperationPtr operation;
        ReviewErrorCode error;
        bool prepares;
    };
    bool requestsFail_;
    int requests_ = 0;
    int launches_ = 0;
    int nextFlowId_ = 1;
    std::vector<std::shared_ptr<ReviewInfo>> launched_;
    std::vector<Pending> pending_;
};

}  // namespace engine
