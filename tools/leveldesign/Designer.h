#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Facts.h"
#include "LevelText.h"

namespace leveldesign {

struct LayoutReport {
    int level = 0;
    std::string layout;
    int circuits = 0;
    int fewestMoves = -1;
    int attempts = 0;
    bool designed = false;  // false for a given entry
};

struct DesignResult {
    LevelFile file;
    std::vector<LayoutReport> reports;
};

// Designs every layout of a facts file (deterministic for its seed) and proves
// each with the exact search. Throws when a layout cannot be designed.
DesignResult Design(const FactsFile& facts, std::ostream* log);

}  // namespace leveldesign
