/*
 * Turns each message into one prefixed line and delivers it to up to three sinks: stderr, an
 * append-mode file and the newest LogCapture. Info, Warning and Error all go through Write, which
 * formats and delivers under one mutex, so lines from different threads do not interleave. That
 * mutex also guards the sink settings and is not recursive, so code holding it must not log.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Lines may come from the service threads as well as the game loop.
std::mutex mutex;
std::FILE* file = nullptr;
bool toStderr = true;
LogCapture* capture = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    std::string line = std::string(Prefix(level)) + std::string(text) + "\n";
    if (toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (file != nullptr) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
    }
    if (capture != nullptr) {
        // Stored without prefix or newline, so searches see the message alone.
        capture->lines_.push_back({level, std::string(text)});
    }
}

bool Log::SetFile(const std::string& path) {
    std::lock_guard lock(mutex);
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    file = std::fopen(path.c_str(), "a");
    return file != nullptr;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(mutex);
    toStderr = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(mutex);
    // Captures stack through previous_, so they must be destroyed in reverse order of
    // construction.
    previous_ = capture;
    capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(mutex);
    capture = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const Line& line : lines_) {
        // Counts matching lines, not occurrences: "aa" in "aaaa" adds 1.
        n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return n;
}

}  // namespace engine
