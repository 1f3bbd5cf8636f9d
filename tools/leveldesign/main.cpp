// loopvard_leveldesign: designs catalogue layouts from their stated facts and
// proves layouts with an exact search.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Designer.h"
#include "Facts.h"
#include "InputScript.h"
#include "LevelText.h"
#include "Search.h"

namespace {

// Binary mode keeps the bytes as stored, with no line-end translation. An empty file yields an
// empty string; one that cannot be opened throws, which `main` turns into a message and exit
// status 1.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Usage() {
    std::cerr << "usage: loopvard_leveldesign design FACTS OUT.txt\n"
                 "       loopvard_leveldesign prove LEVELS.txt [--heights]\n"
                 "       loopvard_leveldesign script LEVELS.txt LEVEL [default|alternative] "
                 "[--heights]\n";
    // Status 2 marks a malformed command line, apart from the 1 used when the work itself fails.
    return 2;
}

// Prints the fewest-move solution of one level as the game's --input lines.
int Script(const std::vector<std::string>& args) {
    using namespace leveldesign;
    int number = 0;
    try {
        // Text that is no number, or one too large for an int, throws here and is caught locally,
        // so it ends in the usage text with status 2 and not in `main`'s handler with status 1.
        number = std::stoi(args[1]);
    } catch (const std::exception&) {
        return Usage();
    }
    std::string layout = "default";
    SearchOptions options;
    // The optional words may come in either order: `7 alternative --heights` starts this loop at
    // `alternative`. If two layout names are given, the last one counts.
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--heights") {
            options.heightMoves = true;
        } else if (args[i] == "default" || args[i] == "alternative") {
            layout = args[i];
        } else {
            return Usage();
        }
    }
    const LevelFile file = ParseLevelFile(ReadFile(args[0]), args[0]);
    for (const TextLevel& level : file.levels) {
        if (level.level != number || level.layout != layout) {
            continue;
        }
        options.stationMoves = level.levelType == "CrashCourse";
        const SearchResult r = Search(level, options);
        if (r.fewestMoves < 0) {
            std::cerr << "loopvard_leveldesign: level " << number << ' ' << layout
                      << " has no closed circuit\n";
            return 1;
        }
        std::cout << "# level " << number << ' ' << layout << ": " << r.fewestMoves
                  << " moves\n"
                  << InputScript(level, r.best);
        // The first entry with this number and layout ends the run, so a later duplicate is not
        // searched.
        return 0;
    }
    std::cerr << "loopvard_leveldesign: no level " << number << ' ' << layout << " in " << args[0]
              << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace leveldesign;
    // Guarantees that `argv[1]` and `argv[2]` exist before the branches below read them.
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "design" && argc == 4) {
            const FactsFile facts = ParseFacts(ReadFile(argv[2]), argv[2]);
            const DesignResult result = Design(facts, &std::cerr);
            // Opening truncates the file, so it waits until parsing and design have succeeded; a
            // throw from either leaves an earlier result in place.
            std::ofstream out(argv[3], std::ios::binary);
            out << WriteLevelFile(result.file);
            // A failed open also leaves the stream in a failed state, so this one test covers it
            // too.
            if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
            return 0;
        }
        if (command == "prove" && (argc == 3 || argc == 4)) {
            SearchOptions options;
            options.heightMoves = argc == 4 && std::string(argv[3]) == "--heights";
            const LevelFile file = ParseLevelFile(ReadFile(argv[2]), argv[2]);
            for (const TextLevel& level : file.levels) {
                // `options` is shared by the whole loop, so this is assigned for each level;
                // otherwise one CrashCourse level would change the search of those after it.
                options.stationMoves = level.levelType == "CrashCourse";
                const SearchResult r = Search(level, options);
                std::cout << "level " << level.level << ' ' << level.layout << ": circuits "
                          << r.circuits << ", fewest moves " << r.fewestMoves << ", budget "
                          << level.budget << ", nodes " << r.nodes << '\n';
            }
            // The figures are reported, not judged: the status is 0 even if a level's fewest moves
            // exceed its budget.
            return 0;
        }
        if (command == "script" && argc >= 4 && argc <= 6) {
            // Skips the program name and the command, so `args[0]` is the level file and `args[1]`
            // the level number; `argc >= 4` ensures both.
            return Script(std::vector<std::string>(argv + 2, argv + argc));
        }
    } catch (const std::exception& e) {
        std::cerr << "loopvard_leveldesign: " << e.what() << '\n';
        return 1;
    }
    return Usage();
}
