#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace leveldesign {

// One catalogue entry as the level files hold it. Numbers keep at most two
// decimals; strings left empty are unset.
struct TextPiece {
    std::string kind;
    double x = 0, y = 0, z = 0;
    double turn = 0;
};

struct TextScenery {
    std::string kind;
    double x = 0, y = 0, z = 0;
    double turn = 0;
};

struct TextLevel {
    int level = 0;
    std::string layout = "default";  // "default" or "alternative"
    double depotX = 0, depotY = 0, depotZ = 0;
    double depotTurn = 0;
    std::int32_t budget = 0;
    std::string levelType;
    bool sceneryTurns = false;
    std::vector<TextPiece> pieces;
    std::vector<std::int32_t> locked;
    std::vector<std::int32_t> spawn;
    std::vector<TextScenery> scenery;
};

struct LevelFile {
    std::vector<std::string> header;  // comment lines written first
    std::vector<TextLevel> levels;
};

// A malformed level file: the message names the file's line.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses and checks a level file; `source` names it in messages.
LevelFile ParseLevelFile(const std::string& text, const std::string& source);
// Parses the entries between `level ...` and `end` lines starting at `lines[first]`.
TextLevel ParseLevelBlock(const std::vector<std::string>& lines, std::size_t& index,
                          const std::string& source);
std::string WriteLevelFile(const LevelFile& file);
std::string WriteLevel(const TextLevel& level);

// The shortest decimal text of a value rounded to two decimals ("0.3", "-4", "3.83").
std::string FormatNumber(double value);
double RoundToHundredths(double value);

bool IsPieceKind(const std::string& kind);
bool IsSceneryKind(const std::string& kind);

}  // namespace leveldesign
