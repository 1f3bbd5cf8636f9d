/*
 * Assembles the help text from the usage lines, fixed prose and values read from the scene table
 * and the level catalogue. Scene names and level ranges are looked up on each call and so follow
 * their tables. The flags, defaults and limits in the prose are typed by hand and must be changed
 * together with ParseOptions and the defaults in Options.
 */
#include "Help.h"

#include "Options.h"
#include "SceneChoice.h"

namespace loopvard {

namespace {

// "easy 1-72, medium 1-48, hard 1-24"
std::string LevelRanges(int world) {
    std::string ranges;
    // Difficulties count from 1 but the name array from 0, hence the minus one. LastLevel probes
    // the catalogue, so a table that ends after level 72 yields "easy 1-72".
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        ranges += std::string(difficulty > 1 ? ", " : "") + DIFFICULTY_NAMES[difficulty - 1] +
                  " 1-" + std::to_string(LastLevel(world, difficulty));
    }
    return ranges;
}

}  // namespace

std::string Help() {
    std::string text = Usage();
    text += "                     or 10000 for the free builder\n";
    text +=
        "\n"
        "Plays Loopvard in a window; the mouse acts as a finger.\n"
        "\n"
        "  --headless         run without a window or sound, every frame 1/60 s\n"
        "  --frames N         stop after N frames (N >= 1); default: run until closed\n"
        "  --data-dir DIR     the folder of the save file and the builder's coasters\n"
        "  --seed S           fix the random numbers (S from 0 to 4294967295)\n"
        "  --scene NAME       the scene to open, default MainMenu:\n"
        "                       " +
        SceneNames() +
        "\n"
        "  --difficulty D     the difficulty a world scene opens at: 1 easy (default),\n"
        "                     2 medium, 3 hard\n"
        "  --level L          the level a world scene opens, default 1:\n";
    for (const SceneChoice& scene : SCENE_CHOICES) {
        // World 0 marks a scene without levels, so the main menu gets no range line.
        if (scene.world != 0) {
            text += "                       " + std::string(scene.name) + ": " +
                    LevelRanges(scene.world) + "\n";
        }
    }
    text +=
        "  --input FILE       replay touches and gestures from a script (see README)\n"
        "  --dump-state FILE  write the game's state as JSON at the end of the run\n"
        "  --window WxH       the window's size in pixels, default 540x960\n"
        "  --screenshot FILE  write the last frame as a PNG (needs --frames N and\n"
        "                     the window)\n"
        "  --no-videos        rewarded videos are never ready (the not-ready path)\n"
        "  --authoring        show the level-authoring panel in world scenes\n"
        "  -h, --help         print this help\n"
        "\n"
        "Data folder: --data-dir, else $XDG_DATA_HOME/loopvard, else\n"
        "~/.local/share/loopvard.\n"
        "\n"
        "Example: loopvard --scene PiratesBay --difficulty 2 --level 5\n";
    return text;
}

}  // namespace loopvard
