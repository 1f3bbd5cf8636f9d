/*
 * Runs the built program through a shell and gathers its output until the pipe closes.
 */
#include "support/AppRun.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/TempDir.h"

namespace loopvard::test {

AppRun RunApp(const std::string& args, const std::string& environment) {
    const std::string program = "'" + (BinaryDir() / "app" / "loopvard").string() + "'";
    const std::string command =
        (environment.empty() ? "" : environment + " ") + program + " " + args + " 2>&1";
    AppRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    const int status = pclose(pipe);
    // Only a normal exit has a code to unpack; any other ending gives -1, the same value as when
    // the pipe could not be opened.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace loopvard::test
