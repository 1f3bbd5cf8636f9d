// loopvard_rowdesign: designs catalogue levels from the summary rows of a
// facts file, with height moves, crossings, sunk pieces and locks, and proves
// each with the exact search.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "LevelText.h"
#include "RowDesign.h"
#include "RowFacts.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace leveldesign;
    if ((argc != 4 && argc != 5) || std::string(argv[1]) != "design") {
        std::cerr << "usage: loopvard_rowdesign design FACTS OUT.txt [LEVEL]\n";
        return 2;
    }
    try {
        RowFactsFile facts = ParseRowFacts(ReadFile(argv[2]), argv[2]);
        if (argc == 5) {
            // Only one row, to try its facts,
            const int only = std::stoi(argv[4]);
            // and the row of this table it repeats, if any.
            int repeated = only;
            for (const RowFacts& r : facts.rows) {
                if (r.level == only && r.repeats && r.repeats->table == facts.table)
                    repeated = r.repeats->level;
            }
            std::erase_if(facts.rows, [&](const RowFacts& r) {
                return r.level != only && r.level != repeated;
            });
            facts.derived.clear();
        }
        // Tables that rows repeat stand beside the output file.
        const std::filesystem::path outDir = std::filesystem::path(argv[3]).parent_path();
        RowSources sources;
        for (const auto& [table, difficulty] : facts.sources) {
            const std::string path = (outDir / (table + ".txt")).string();
            sources[table] = ParseLevelFile(ReadFile(path), path);
        }
        const LevelFile file = DesignRows(facts, &std::cerr, sources);
        std::ofstream out(argv[3], std::ios::binary);
        out << WriteLevelFile(file);
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "loopvard_rowdesign: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
