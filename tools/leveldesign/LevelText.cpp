/*
 * Reads and writes the text form of level files. ParseLevelFile splits the text into lines, keeps
 * the leading comment lines as the header and hands each block to ParseLevelBlock, which moves the
 * shared line index past the block's `end`. Number, Integer, IndexList and Expect check single
 * values and report faults through Fail with the source name and line. WriteLevelFile and
 * WriteLevel put out the same keys in an order the parser accepts, with numbers shortened by
 * FormatNumber.
 */
#include "LevelText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace leveldesign {

namespace {

const char* const PIECE_KINDS[] = {"StraightFlat", "TurnFlat", "Hill1m",
                                   "Hill2m",       "Hill3m",   "Hill4m"};
const char* const SCENERY_KINDS[] = {"Tree01",
                                     "Tree02",
                                     "Tree03",
                                     "Rock01",
                                     "Rock02",
                                     "TunnelVerticalContainer",
                                     "TunnelStraightHorizontal",
                                     "TurnTunnel01",
                                     "TurnTunnel02",
                                     "TurnTunnel03",
                                     "TurnTunnel04"};

// Splits at any whitespace, so indentation and a trailing carriage return vanish and a blank line
// gives no words.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// `line` is an index from 0; the message adds 1. Being [[noreturn]], it lets ParseLevelBlock end
// without a return after its last call.
[[noreturn]] void Fail(const std::string& source, std::size_t line, const std::string& what) {
    throw FormatError(source + ":" + std::to_string(line + 1) + ": " + what);
}

double Number(const std::string& word, const std::string& source, std::size_t line) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars reports where it stopped, so "1.5x" fails on ptr != end. It also reads "inf" and
    // "nan", which the isfinite test turns away.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        Fail(source, line, std::string("'") + word + "' is not a number");
    }
    // A number with two decimals is rarely exact in binary, so times 100 it may miss the whole
    // number slightly; 1e-6 allows for that. 0.125 gives 12.5, which is 0.5 off, and fails.
    if (std::fabs(value * 100.0 - std::round(value * 100.0)) > 1e-6) {
        Fail(source, line, std::string("'") + word + "' has more than two decimals");
    }
    return value;
}

std::int32_t Integer(const std::string& word, const std::string& source, std::size_t line) {
    std::int32_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // An out-of-range value sets ec and gets the same message; "3.0" stops at the point and fails
    // as well.
    if (ec != std::errc() || ptr != end) {
        Fail(source, line, std::string("'") + word + "' is not a whole number");
    }
    return value;
}

std::vector<std::int32_t> IndexList(const std::vector<std::string>& words,
                                    const std::string& source, std::size_t line) {
    std::vector<std::int32_t> list;
    // An empty list must be written as a lone '-', so that a key with nothing after it counts as a
    // mistake.
    if (words.size() == 2 && words[1] == "-") {
        return list;
    }
    if (words.size() < 2) {
        Fail(source, line, std::string("'") + words[0] + "' needs indices or '-'");
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        list.push_back(Integer(words[i], source, line));
    }
    return list;
}

void Expect(bool ok, const std::string& source, std::size_t line, const std::string& what) {
    if (!ok) {
        Fail(source, line, what);
    }
}

void CheckIndices(const std::vector<std::int32_t>& list, std::size_t pieces, const char* name,
                  const std::string& source, std::size_t line) {
    // Takes the indices as positions among the block's `piece` lines, from 0; `seen` catches
    // repeats because insert reports false for a value already there.
    std::set<std::int32_t> seen;
    for (std::int32_t index : list) {
        Expect(index >= 0 && static_cast<std::size_t>(index) < pieces, source, line,
               std::string(name) + " index " + std::to_string(index) + " names no piece");
        Expect(seen.insert(index).second, source, line,
               std::string(name) + " index " + std::to_string(index) + " listed twice");
    }
}

}  // namespace

bool IsPieceKind(const std::string& kind) {
    return std::find(std::begin(PIECE_KINDS), std::end(PIECE_KINDS), kind) !=
           std::end(PIECE_KINDS);
}

bool IsSceneryKind(const std::string& kind) {
    return std::find(std::begin(SCENERY_KINDS), std::end(SCENERY_KINDS), kind) !=
           std::end(SCENERY_KINDS);
}

double RoundToHundredths(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    // Rounding -0.001 gives -0.0, which compares equal to 0.0 and is replaced by it.
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

std::string FormatNumber(double value) {
    char text[32];
    // "%.2f" leaves a point and two digits, so stripping zeros stops at the point at the latest:
    // 100 goes "100.00", "100.", "100" and keeps its own zeros, and 3.80 becomes "3.8".
    std::snprintf(text, sizeof text, "%.2f", RoundToHundredths(value));
    std::string out = text;
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

TextLevel ParseLevelBlock(const std::vector<std::string>& lines, std::size_t& index,
                          const std::string& source) {
    // On entry `index` is the `level` line, on return the line after `end`. `start` stays on the
    // first line for faults that concern the whole block.
    const std::size_t start = index;
    std::vector<std::string> head = Words(lines[index]);
    Expect(head.size() == 3 && head[0] == "level", source, index,
           "expected 'level <number> default|alternative'");
    TextLevel level;
    level.level = Integer(head[1], source, index);
    level.layout = head[2];
    Expect(level.layout == "default" || level.layout == "alternative", source, index,
           std::string("layout must be 'default' or 'alternative', not '") + level.layout + "'");
    bool depot = false;
    bool budget = false;
    bool sceneryTurnsSet = false;
    for (++index; index < lines.size(); ++index) {
        std::vector<std::string> w = Words(lines[index]);
        // w[0][0] is read only once the line is known to have a word.
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        const std::string& key = w[0];
        if (key == "end") {
            Expect(depot && budget && sceneryTurnsSet, source, start,
                   std::string("level ") + std::to_string(level.level) +
                       " lacks one of 'depot', 'budget', 'sceneryTurns'");
            // Indices can be checked only here, since `locked` and `spawn` lines may come before
            // the pieces they name.
            CheckIndices(level.locked, level.pieces.size(), "locked", source, index);
            CheckIndices(level.spawn, level.pieces.size(), "spawn", source, index);
            ++index;
            return level;
        }
        if (key == "depot") {
            Expect(w.size() == 5, source, index, "'depot' takes x y z turn");
            level.depotX = Number(w[1], source, index);
            level.depotY = Number(w[2], source, index);
            level.depotZ = Number(w[3], source, index);
            level.depotTurn = Number(w[4], source, index);
            depot = true;
        } else if (key == "budget") {
            Expect(w.size() == 2, source, index, "'budget' takes one number");
            level.budget = Integer(w[1], source, index);
            budget = true;
        } else if (key == "type") {
            Expect(w.size() == 2, source, index, "'type' takes one word or '-'");
            level.levelType = w[1] == "-" ? "" : w[1];
        } else if (key == "sceneryTurns") {
            Expect(w.size() == 2 && (w[1] == "yes" || w[1] == "no"), source, index,
                   "'sceneryTurns' takes yes or no");
            // The setting fixes how many words a `scenery` line has, so it may not change once an
            // item has been read.
            Expect(level.scenery.empty(), source, index, "'sceneryTurns' must come before scenery");
            level.sceneryTurns = w[1] == "yes";
            sceneryTurnsSet = true;
        } else if (key == "piece") {
            Expect(w.size() == 6, source, index, "'piece' takes kind x y z turn");
            Expect(IsPieceKind(w[1]), source, index, std::string("unknown piece kind '") + w[1] + "'");
            level.pieces.push_back({w[1], Number(w[2], source, index),
                                    Number(w[3], source, index), Number(w[4], source, index),
                                    Number(w[5], source, index)});
        } else if (key == "scenery") {
            Expect(sceneryTurnsSet, source, index, "'sceneryTurns' must come before scenery");
            const std::size_t want = level.sceneryTurns ? 6 : 5;
            Expect(w.size() == want, source, index,
                   level.sceneryTurns ? "'scenery' takes kind x y z turn (sceneryTurns yes)"
                                      : "'scenery' takes kind x y z (sceneryTurns no)");
            Expect(IsSceneryKind(w[1]), source, index, std::string("unknown scenery kind '") + w[1] + "'");
            TextScenery item{w[1], Number(w[2], source, index), Number(w[3], source, index),
                             Number(w[4], source, index), 0};
            if (level.sceneryTurns) {
                item.turn = Number(w[5], source, index);
            }
            level.scenery.push_back(item);
        } else if (key == "locked") {
            // A repeated `locked` or `spawn` line replaces the list read before it.
            level.locked = IndexList(w, source, index);
        } else if (key == "spawn") {
            level.spawn = IndexList(w, source, index);
        } else {
            Fail(source, index, std::string("unknown line '") + key + "'");
        }
    }
    // The loop ended without meeting `end`, so the fault is laid on the block's first line.
    Fail(source, start, std::string("level ") + std::to_string(level.level) + " has no 'end'");
}

LevelFile ParseLevelFile(const std::string& text, const std::string& source) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    LevelFile file;
    std::set<std::pair<int, std::string>> keys;
    bool body = false;
    for (std::size_t index = 0; index < lines.size();) {
        std::vector<std::string> w = Words(lines[index]);
        if (w.empty() || w[0][0] == '#') {
            // Only comment lines before the first level join the header; blank lines and later
            // comments are dropped and so do not survive rewriting.
            if (!body && !w.empty()) {
                file.header.push_back(lines[index]);
            }
            ++index;
            continue;
        }
        body = true;
        // ParseLevelBlock moves `index` past the block, so the first line is kept for the message
        // about a repeated level.
        const std::size_t at = index;
        TextLevel level = ParseLevelBlock(lines, index, source);
        Expect(keys.insert({level.level, level.layout}).second, source, at,
               std::string("level ") + std::to_string(level.level) + " " + level.layout + " given twice");
        file.levels.push_back(std::move(level));
    }
    // Checked once all blocks are read, so an alternative layout may stand before its default.
    for (const TextLevel& level : file.levels) {
        if (level.layout == "alternative" && !keys.count({level.level, "default"})) {
            throw FormatError(source + ": level " + std::to_string(level.level) +
                              " has an alternative layout but no default");
        }
    }
    return file;
}

std::string WriteLevel(const TextLevel& level) {
    std::ostringstream out;
    // Writes the '-' that IndexList asks for when a list is empty.
    auto list = [&](const char* key, const std::vector<std::int32_t>& values) {
        out << key;
        if (values.empty()) {
            out << " -";
        }
        for (std::int32_t v : values) {
            out << ' ' << v;
        }
        out << '\n';
    };
    out << "level " << level.level << ' ' << level.layout << '\n';
    out << "depot " << FormatNumber(level.depotX) << ' ' << FormatNumber(level.depotY) << ' '
        << FormatNumber(level.depotZ) << ' ' << FormatNumber(level.depotTurn) << '\n';
    out << "budget " << level.budget << '\n';
    out << "type " << (level.levelType.empty() ? "-" : level.levelType) << '\n';
    list("locked", level.locked);
    list("spawn", level.spawn);
    for (const TextPiece& p : level.pieces) {
        out << "piece " << p.kind << ' ' << FormatNumber(p.x) << ' ' << FormatNumber(p.y) << ' '
            << FormatNumber(p.z) << ' ' << FormatNumber(p.turn) << '\n';
    }
    // Must precede the scenery lines: the parser refuses scenery before it.
    out << "sceneryTurns " << (level.sceneryTurns ? "yes" : "no") << '\n';
    for (const TextScenery& s : level.scenery) {
        out << "scenery " << s.kind << ' ' << FormatNumber(s.x) << ' ' << FormatNumber(s.y) << ' '
            << FormatNumber(s.z);
        // Keeps each line at the six or five words the parser expects for this setting.
        if (level.sceneryTurns) {
            out << ' ' << FormatNumber(s.turn);
        }
        out << '\n';
    }
    out << "end\n";
    return out.str();
}

std::string WriteLevelFile(const LevelFile& file) {
    std::string out;
    for (const std::string& line : file.header) {
        out += line + "\n";
    }
    for (const TextLevel& level : file.levels) {
        // The blank line before each level is skipped on reading, as blank lines never reach the
        // header.
        out += std::string("\n") + WriteLevel(level);
    }
    return out;
}

}  // namespace leveldesign
