// loopvard_leveldesign: designs catalogue layouts from their stated facts and
// proves layouts with an exact search.
#include <fstream>
#include <iostream>
#include <sstream>

#include "Designer.h"
#include "Facts.h"
#include "LevelText.h"
#include "Search.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Usage() {
    std::cerr << "usage: loopvard_leveldesign design FACTS OUT.txt\n"
                 "       loopvard_leveldesign prove LEVELS.txt [--heights]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace leveldesign;
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "design" && argc == 4) {
            const FactsFile facts = ParseFacts(ReadFile(argv[2]), argv[2]);
            const DesignResult result = Design(facts, &std::cerr);
            std::ofstream out(argv[3], std::ios::binary);
            out << WriteLevelFile(result.file);
            if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
            return 0;
        }
        if (command == "prove" && (argc == 3 || argc == 4)) {
            SearchOptions options;
            options.heightMoves = argc == 4 && std::string(argv[3]) == "--heights";
            const LevelFile file = ParseLevelFile(ReadFile(argv[2]), argv[2]);
            for (const TextLevel& level : file.levels) {
                options.stationMoves = level.levelType == "CrashCourse";
                const SearchResult r = Search(level, options);
                std::cout << "level " << level.level << ' ' << level.layout << ": circuits "
                          << r.circuits << ", fewest moves " << r.fewestMoves << ", budget "
                          << level.budget << ", nodes " << r.nodes << '\n';
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "loopvard_leveldesign: " << e.what() << '\n';
        return 1;
    }
    return Usage();
}
