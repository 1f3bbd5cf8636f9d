#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a page in the browser or the store app. Only plain https addresses
// pass (no other scheme, no spaces or control characters); the rest is
// refused with a warning, so a bad setting can never start anything else.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed on.
    bool OpenURL(std::string_view address);

    static bool IsOpenableAddress(std::string_view address);

protected:
    virtual bool OpenChecked(const std::string& address) = 0;
};

class NullUrlOpener final : public UrlOpener {
protected:
    bool OpenChecked(const std::string&) override { return false; }
};

// Desktop form without a window: each address is logged ("Open URL: <address>")
// and kept, in order, for tests; `open`, when set, hands it to the platform too.
class LoggedUrlOpener final : public UrlOpener {
public:
    explicit LoggedUrlOpener(std::function<bool(const std::string&)> open = {})
        : open_(std::move(open)) {}
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool OpenChecked(const std::string& address) override;

private:
    std::function<bool(const std::string&)> open_;
    std::vector<std::string> opened_;
};

}  // namespace engine
