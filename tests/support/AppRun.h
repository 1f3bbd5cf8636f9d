#pragma once

#include <string>

namespace loopvard::test {

struct AppRun {
    int exitCode = -1;
    std::string output;
};

// Runs the built `loopvard` with arguments (quoted by the caller), after an
// environment prefix such as "env DISPLAY=:9" when one is given; collects
// stdout and stderr.
AppRun RunApp(const std::string& args, const std::string& environment = "");

}  // namespace loopvard::test
