#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Geometry.h"
#include "LevelText.h"
#include "RowFacts.h"
#include "Search.h"

namespace leveldesign {

// A designed level and what its proof found.
struct RowDesigned {
    TextLevel level;
    std::vector<int> solvedQuarters;  // per piece, -1 off the circuit
    std::vector<int> solvedY;         // per piece (hundredths), solved height
    SearchResult proof;
    int attempts = 0;
};

// The fewest moves a designed level's start poses may take, least and most.
struct Target {
    int low = 0, high = 0;
};
Target FewestTarget(const RowFacts& facts);

// The search a table's levels are proved with.
SearchOptions RowSearchOptions(const RowFactsFile& facts);

// Designs the track and scenery of one summary row so that it keeps every
// stated fact, and proves it with the exact search. Throws when no design is found.
RowDesigned DesignRow(const RowFacts& facts, const RowFactsFile& file);

// The level files of the tables a facts file names as sources, by table.
using RowSources = std::map<std::string, LevelFile>;

// Designs every row of a facts file, copies the given entries and derives the
// derived ones; every entry is proved. Rows that repeat a level take it from
// `sources`. Progress goes to `log` when set.
LevelFile DesignRows(const RowFactsFile& facts, std::ostream* log, const RowSources& sources = {});

}  // namespace leveldesign
