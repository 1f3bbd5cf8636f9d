#include "catalogue/RemoteConfigView.h"

namespace loopvard {

namespace {

// Until the remote-configuration service runs, every lookup counts as "not fetched".
class NoServiceView final : public RemoteConfigView {
public:
    bool RemoteConfigFetched() const override { return false; }
    std::int64_t GetRemoteConfigIntValue(const std::string&) const override { return 0; }
    bool GetRemoteConfigBoolValue(const std::string&) const override { return false; }
};

}  // namespace

const RemoteConfigView& ServiceRemoteConfigView() {
    static const NoServiceView view;
    return view;
}

}  // namespace loopvard
