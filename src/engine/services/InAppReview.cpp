/*
 * Answers review requests and launches with operation objects that the caller polls. The null form
 * hands back operations that are already finished; the desktop form queues each one and finishes
 * it in DeliverCompletions, so isDone turns true only on a later delivery. A flow comes from a
 * successful request's result and is then passed to the launch.
 */
#include "engine/services/InAppReview.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

ReviewOperationPtr Done(ReviewErrorCode error) {
    auto operation = std::make_shared<ReviewOperation>();
    operation->isDone = true;
    operation->error = error;
    return operation;
}

}  // namespace

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::RequestFailed:
            return "RequestFailed";
        case ReviewErrorCode::NotAvailable:
            return "NotAvailable";
    }
    return "Unknown";
}

ReviewOperationPtr NullInAppReview::RequestReviewFlow() {
    return Done(ReviewErrorCode::NotAvailable);
}

ReviewOperationPtr NullInAppReview::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>&) {
    return Done(ReviewErrorCode::NotAvailable);
}

ReviewOperationPtr DesktopInAppReview::RequestReviewFlow() {
    ++requests_;
    auto operation = std::make_shared<ReviewOperation>();
    // The outcome is fixed here, when the request is made; the flow itself is made at delivery.
    pending_.push_back({operation,
                        requestsFail_ ? ReviewErrorCode::RequestFailed : ReviewErrorCode::NoError,
                        !requestsFail_});
    return operation;
}

ReviewOperationPtr DesktopInAppReview::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& flow) {
    auto operation = std::make_shared<ReviewOperation>();
    // Flows are compared by pointer, not by id. launched_ keeps a share of each one, so its
    // address cannot be reused by a new flow and mistaken for an old one.
    const bool fresh =
        flow != nullptr && std::find(launched_.begin(), launched_.end(), flow) == launched_.end();
    if (fresh) {
        launched_.push_back(flow);
        ++launches_;
        Log::Info("In-app review launched (flow " + std::to_string(flow->id) + ")");
    }
    pending_.push_back(
        {operation, fresh ? ReviewErrorCode::NoError : ReviewErrorCode::RequestFailed, false});
    return operation;
}

void DesktopInAppReview::DeliverCompletions() {
    std::vector<Pending> due = std::move(pending_);
    pending_.clear();
    for (Pending& p : due) {
        p.operation->error = p.error;
        // Ids are given out at delivery, in request order from 1; launches and failed requests use
        // none.
        if (p.prepares) {
            p.operation->result = std::make_shared<ReviewInfo>(ReviewInfo{nextFlowId_++});
        }
        p.operation->isDone = true;
    }
}

}  // namespace engine
