#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Plain diagnostic lines to stderr ("[info] text") and, when set, a log file.
// Nothing may depend on the log; tests can watch it with LogCapture.
struct Log {
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Also append lines to this file (empty: stop). False when it cannot be opened.
    static bool SetFile(const std::string& path);
    static void SetStderrEnabled(bool enabled);
};

// Records every line logged while it lives (lines still go to stderr).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;

private:
    friend struct Log;
    std::vector<Line> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace engine
