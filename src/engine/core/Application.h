#pragma once

#include <string>

namespace engine {

// Statics over the current Engine: data folders, frame rate, quit.
struct Application {
    // The persistent data folder (saves live here) and the app's data folder.
    static const std::string& persistentDataPath();
    static const std::string& dataPath();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Ends the run after the current frame.
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
