#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loopvard {

// The command line of the loopvard binary.
struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;  // none: run until quit
    std::string dataDir;                 // empty: the default persistent folder
    std::optional<std::uint32_t> seed;
    std::string scene = "MainMenu";
    // The level a world scene opened directly builds.
    int difficulty = 1;
    int level = 1;
    std::string inputFile;
    std::string dumpStateFile;
    // The window's size in pixels (--window WxH): portrait by default.
    int windowWidth = 540;
    int windowHeight = 960;
    // Written as a PNG after the last of --frames N (needs the window).
    std::string screenshotFile;
    // Rewarded videos are never ready (until the settings store holds it).
    bool noVideos = false;
    // World scenes show the level-authoring panel.
    bool authoring = false;
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace loopvard
