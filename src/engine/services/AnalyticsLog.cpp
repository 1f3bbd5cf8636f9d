/*
 * Appends lines to the log, opening the file anew for each one under a lock.
 */
#include "engine/services/AnalyticsLog.h"

#include <fstream>

namespace engine {

AnalyticsLog::AnalyticsLog(const std::filesystem::path& dataFolder)
    : path_(dataFolder / kFileName) {}

void AnalyticsLog::Append(std::string_view line) {
    std::lock_guard lock(mutex_);
    // Binary mode keeps the line end a bare '\n' on Windows too.
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << line << '\n';
}

}  // namespace engine
