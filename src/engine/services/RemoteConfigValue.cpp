/*
 * Stores each value as text and parses it again on each typed read, so a value built from a number
 * or flag takes the same path back as one given as text.
 */
#include "engine/services/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

RemoteConfigValue RemoteConfigValue::FromText(std::string text) {
    RemoteConfigValue v;
    v.text_ = std::move(text);
    // Set even for an empty text, which tells an empty value from a missing one.
    v.hasValue_ = true;
    return v;
}

RemoteConfigValue RemoteConfigValue::FromLong(std::int64_t value) {
    return FromText(std::to_string(value));
}

RemoteConfigValue RemoteConfigValue::FromBool(bool value) {
    return FromText(value ? "true" : "false");
}

std::int64_t RemoteConfigValue::LongValue() const {
    std::int64_t v = 0;
    const char* end = text_.data() + text_.size();
    auto [ptr, ec] = std::from_chars(text_.data(), end, v);
    // The parse must use up the whole text: "42" gives 42, while "42x", an empty text or a number
    // beyond 64 bits gives 0.
    return ec == std::errc() && ptr == end ? v : 0;
}

bool RemoteConfigValue::BooleanValue() const {
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "1" || lower == "yes" || lower == "y" || lower == "on";
}

}  // namespace engine
