/*
 * Times whole launches of the game by spawning the built program and waiting for it to exit. Each
 * benchmark supplies its scene arguments, StartToFirstFrame adds the headless one-frame options
 * and a temporary data folder, and RunGame reports the exit code. Any result but 0 stops the
 * benchmark with an error.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace loopvard::bench {
namespace {

// The whole program, from its start to the end of its first headless frame:
// `loopvard --headless --frames 1`, a fresh process each time.
int RunGame(const std::vector<std::string>& arguments) {
    const std::string program = (test::BinaryDir() / "app" / "loopvard").string();
    std::vector<char*> argv;
    // posix_spawn takes non-const pointers but leaves the strings unchanged. They point into
    // `program` and `arguments`, which outlive the call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    // The game's log lines would bury the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    // A child ended by a signal has no exit code, so it gives -1 like a failed spawn.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void StartToFirstFrame(benchmark::State& state, std::vector<std::string> arguments) {
    test::TempDir dir;
    // The folder is made once per call, so later launches find what the first one left in it.
    arguments.insert(arguments.end(),
                     {"--headless", "--frames", "1", "--data-dir", dir.str() + "/data"});
    for (auto _ : state) {
        if (RunGame(arguments) != 0) {
            state.SkipWithError("loopvard failed");
            return;
        }
    }
}

void BM_StartToFirstFrameMainMenu(benchmark::State& state) {
    StartToFirstFrame(state, {});
}
void BM_StartToFirstFramePiratesHard19(benchmark::State& state) {
    StartToFirstFrame(state, {"--scene", "PiratesBay", "--difficulty", "3", "--level", "19"});
}
// The work happens in a child process, so wall time is measured; this process's own CPU time would
// miss it.
BENCHMARK(BM_StartToFirstFrameMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartToFirstFramePiratesHard19)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace loopvard::bench
