// loopvard_levelgen: turns one level file into the C++ table the game links.
#include <fstream>
#include <iostream>
#include <sstream>

#include "LevelSource.h"
#include "LevelText.h"

int main(int argc, char** argv) {
    using namespace leveldesign;
    // Both usage forms take three arguments, so one count covers them; status 2 marks wrong usage
    // and 1 a failure while running.
    if (argc != 4) {
        std::cerr << "usage: loopvard_levelgen LEVELS.txt TABLE OUT.cpp\n"
                     "       loopvard_levelgen --empty TABLE OUT.cpp\n";
        return 2;
    }
    try {
        const std::string input = argv[1];
        LevelFile file;
        // With --empty the file keeps no levels, and the table is still written, with an empty
        // span.
        if (input != "--empty") {
            std::ifstream in(input, std::ios::binary);
            if (!in) throw FormatError(std::string("cannot read ") + input);
            std::ostringstream text;
            text << in.rdbuf();
            file = ParseLevelFile(text.str(), input);
        }
        // The text is built before the output is opened, so a malformed level file leaves an
        // existing output as it was.
        const std::string source = WriteTableSource(file, argv[2]);
        std::ofstream out(argv[3], std::ios::binary);
        out << source;
        if (!out) throw FormatError(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
