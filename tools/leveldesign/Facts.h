#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LevelText.h"

namespace leveldesign {

// A piece whose kind, place and turn the facts fix (kept off the circuit).
struct FixedPiece {
    int index = 0;
    TextPiece piece;
};

// The stated facts of one layout to design. An alternative layout copies its
// default and changes only what it states.
struct LayoutFacts {
    int level = 0;
    std::string layout = "default";
    int depotX = 0, depotZ = 0, depotTurn = 0;
    bool stationOpposite = false;
    int budget = 0;
    std::string levelType;
    int pieces = 0;
    int scenery = 0;
    bool sceneryTurns = false;
    std::optional<std::vector<int>> locked;  // exact indices, or only a count
    int lockedCount = 0;
    int crossings = 0;
    int lowerFirst = 0;         // crossings that list their lower piece first
    int highest = 0;            // highest piece origin, hundredths
    std::string duplicateTree;  // a kind listed twice at one position
    std::optional<std::pair<double, double>> duplicateAt;  // where, when stated
    int sceneryFrom = 0;  // share the scenery of this level's default
    std::vector<FixedPiece> fixedPieces;
    std::map<int, int> pins;  // piece index -> stated start turn
    int circuits = 1;
    std::optional<int> fewest;  // a stated fewest-move count
};

// A whole entry the facts give; it is copied and proved, never designed.
struct GivenLevel {
    TextLevel level;
    int circuits = 1;
};

struct FactsFile {
    std::string table;
    int world = 1;
    int difficulty = 1;
    unsigned seed = 1;
    std::map<std::string, int> totalPieces;
    std::map<std::string, int> totalScenery;
    std::vector<GivenLevel> given;
    std::vector<LayoutFacts> designs;
    bool HeightMoves() const { return difficulty >= 2; }
};

FactsFile ParseFacts(const std::string& text, const std::string& source);

}  // namespace leveldesign
