#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One remote-configuration value, kept as the service keeps it: as text,
// converted on each typed read.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;  // no value: reads 0 and false
    static RemoteConfigValue FromText(std::string text);
    static RemoteConfigValue FromLong(std::int64_t value);
    static RemoteConfigValue FromBool(bool value);

    bool hasValue() const { return hasValue_; }
    const std::string& text() const { return text_; }
    // The text as a whole number; 0 when it is none.
    std::int64_t LongValue() const;
    // "true", "1", "yes", "y" and "on" (any case) are true; anything else false.
    bool BooleanValue() const;

private:
    std::string text_;
    bool hasValue_ = false;
};

}  // namespace engine
