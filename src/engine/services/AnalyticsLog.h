#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// The desktop stand-in for the phone's event uploads: one JSON object per
// line appended to "analytics.log" in the data folder. Any thread may write.
class AnalyticsLog {
public:
    static constexpr std::string_view kFileName = "analytics.log";

    explicit AnalyticsLog(const std::filesystem::path& dataFolder);

    const std::filesystem::path& path() const { return path_; }
    // `line` is one JSON object without its line end.
    void Append(std::string_view line);

private:
    std::filesystem::path path_;
    std::mutex mutex_;
};

}  // namespace engine
