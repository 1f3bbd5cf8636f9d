/*
 * Runs the program from command line to exit code: options are parsed and checked, the engine and
 * data folder set up, the platform installed and the first scene loaded. Then frames run until a
 * limit, a quit request or a stop signal, and the screenshot and state dump are written. Code 2
 * marks a run that could not start or was ended by an exception, 1 an output that could not be
 * written, and 0 success.
 */
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AppScenes.h"
#include "Help.h"
#include "Options.h"
#include "Platform.h"
#include "SceneChoice.h"
#include "Screenshot.h"
#include "Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "scenes/WorldScenes.h"
#include "state/GameSettings.h"

namespace {

// A volatile sig_atomic_t is a type that a signal handler may portably write; the frame loop reads
// it after each frame.
volatile std::sig_atomic_t stopSignal = 0;

// Sets only the flag, so the frame in progress finishes and the outputs after the loop are still
// written.
void OnStopSignal(int) {
    stopSignal = 1;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "loopvard: %s\n", message.c_str());
    return 2;
}

int Run(int argc, char** argv) {
    using namespace loopvard;
    auto parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fputs(Usage(), stderr);
        return Fail(parsed.error);
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::fputs(Help().c_str(), stdout);
        return 0;
    }
    if (const std::string wrong = CheckStart(options); !wrong.empty()) {
        return Fail(wrong);
    }
    // Asked before the engine exists, so a run without a display ends before it creates a data
    // folder.
    if (!options.headless && !DisplayAvailable()) {
        return Fail("no display; use --headless");
    }

    engine::Engine engine(engine::EngineOptions{
        .seed = options.seed, .persistentDataPath = options.dataDir, .dataPath = ""});
    // The folder has to exist before the next steps, which clear temporaries from it and read or
    // create the settings there.
    if (!engine::Files::CreateDirectory(engine.persistentDataPath())) {
        return Fail("cannot create the data folder '" + engine.persistentDataPath() + "'");
    }
    engine::Files::RemoveStaleTemporaries(engine.persistentDataPath());
    GameSettings settings = GameSettings::ReadOrCreate(engine.persistentDataPath());
    // Changes only the copy in memory, after the settings were read, so the option holds for this
    // run.
    if (options.noVideos) {
        settings.rewardedVideoAvailable = false;
    }
    GameSettings::SetCurrent(std::move(settings));
    std::unique_ptr<FrameClock> clock;
    try {
        clock = InstallPlatform(engine, options);
    } catch (const std::invalid_argument& e) {
        return Fail(e.what());
    }
    // The start level is set before LoadScene, and the scenes are registered before one is opened
    // by name.
    scenes::SetWorldSceneStart(
        {.difficulty = options.difficulty, .level = options.level, .authoring = options.authoring});
    RegisterScenes(engine);
    if (!engine.scenes().LoadScene(options.scene)) {
        return Fail("cannot open the scene '" + options.scene + "'");
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // With a limit of 3 the loop runs frames 0, 1 and 2, and a limit of 0 runs none. Without a
    // limit only a quit request or a signal ends it.
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        PrepareScreenshot(engine, options, frame);
        engine.RunFrame(clock->NextFrame());
        if (engine.quitRequested() || stopSignal != 0) {
            break;
        }
    }

    std::string screenshotError;
    if (!WriteScreenshot(engine, options, screenshotError)) {
        std::fprintf(stderr, "loopvard: %s\n", screenshotError.c_str());
        return 1;
    }
    if (!options.dumpStateFile.empty() && !engine.stateDump().WriteTo(options.dumpStateFile)) {
        std::fprintf(stderr, "loopvard: cannot write the state to '%s'\n",
                     options.dumpStateFile.c_str());
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // whatever the run could not handle ends it with a message, never an abort
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        return Fail(e.what());
    } catch (...) {
        return Fail("stopped by an unknown error");
    }
}
