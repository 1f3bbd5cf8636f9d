/*
 * Checks an address first and passes it to the concrete opener only if it is accepted.
 */
#include "engine/services/UrlOpener.h"

#include "engine/core/Log.h"

namespace engine {

bool UrlOpener::IsOpenableAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    // The bare scheme is refused too: at least one character must follow it.
    if (address.size() <= scheme.size() || address.substr(0, scheme.size()) != scheme) {
        return false;
    }
    for (const char c : address) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and count
        // as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::OpenURL(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        Log::Warning("Open URL refused: not a plain https address");
        return false;
    }
    return OpenChecked(std::string(address));
}

bool LoggedUrlOpener::OpenChecked(const std::string& address) {
    Log::Info("Open URL: " + address);
    opened_.push_back(address);
    // Without a callback, logging and keeping the address counts as success.
    return open_ ? open_(address) : true;
}

}  // namespace engine
