/*
 * Reads the line-based facts text into a FactsFile. ParseFacts handles the top-level lines, passes
 * a given entry's block to ParseLevelBlock, and feeds the lines of a design to DesignLine until
 * its 'end'. All of them advance one shared line cursor, so each branch must leave it where the
 * main loop expects it. The code following a failed check relies on the reader's Fail not
 * returning.
 */
#include "Facts.h"

#include <cmath>
#include <sstream>

#include "FactsReader.h"

namespace leveldesign {

namespace {

// The key itself is one word, so a valid line has an odd count: 'totalPieces A 6 B 4' has five. A
// key alone gives empty totals, and a kind named twice keeps its last count.
std::map<std::string, int> Totals(const std::vector<std::string>& w, const FactsReader& r) {
    if (w.size() % 2 != 1) {
        r.Fail(std::string("'") + w[0] + "' takes kind count pairs");
    }
    std::map<std::string, int> totals;
    for (std::size_t i = 1; i < w.size(); i += 2) {
        totals[w[i]] = r.Int(w[i + 1]);
    }
    return totals;
}

// Touches only the field that the line names, which is how an alternative keeps everything it does
// not restate. Repeating a fact replaces the earlier value, except for fixed pieces, which add up.
void DesignLine(LayoutFacts& f, const std::vector<std::string>& w, const FactsReader& r) {
    const std::string& key = w[0];
    if (key == "depot") {
        r.Count(w, 4);
        f.depotX = r.Int(w[1]);
        f.depotZ = r.Int(w[2]);
        f.depotTurn = r.Int(w[3]);
    } else if (key == "station") {
        r.Count(w, 2);
        if (w[1] != "same" && w[1] != "opposite")
            r.Fail("'station' takes same or opposite");
        f.stationOpposite = w[1] == "opposite";
    } else if (key == "budget") {
        r.Count(w, 2);
        f.budget = r.Int(w[1]);
    } else if (key == "type") {
        r.Count(w, 2);
        f.levelType = w[1] == "-" ? "" : w[1];
    } else if (key == "pieces") {
        r.Count(w, 2);
        f.pieces = r.Int(w[1]);
    } else if (key == "scenery") {
        r.Count(w, 2);
        f.scenery = r.Int(w[1]);
    } else if (key == "sceneryTurns") {
        r.Count(w, 2);
        // Any word other than yes counts as no, without an error.
        f.sceneryTurns = w[1] == "yes";
    } else if (key == "locked") {
        std::vector<int> list;
        for (std::size_t i = 1; i < w.size(); ++i) {
            if (w[i] != "-")
                list.push_back(r.Int(w[i]));
        }
        // 'locked -' stores an empty list, which differs from no list at all: Design tests whether
        // the list is present before relisting a level. The count follows from the list, unless a
        // later lockedCount line replaces it.
        f.locked = list;
        f.lockedCount = static_cast<int>(list.size());
    } else if (key == "lockedCount") {
        r.Count(w, 2);
        f.lockedCount = r.Int(w[1]);
    } else if (key == "crossings") {
        r.Count(w, 2);
        f.crossings = r.Int(w[1]);
    } else if (key == "lowerFirst") {
        if (w.size() > 2)
            r.Fail("'lowerFirst' takes at most a count");
        f.lowerFirst = w.size() == 2 ? r.Int(w[1]) : 1;
    } else if (key == "highest") {
        r.Count(w, 2);
        // Rounding matters because decimal fractions are inexact: 0.29 * 100 comes out just below
        // 29 and would be cut to 28.
        f.highest = static_cast<int>(std::lround(std::stod(w[1]) * 100.0));
    } else if (key == "duplicateTree") {
        if (w.size() != 2 && w.size() != 4)
            r.Fail("'duplicateTree' takes a kind and maybe x z");
        f.duplicateTree = w[1];
        if (w.size() == 4)
            f.duplicateAt = std::make_pair(std::stod(w[2]), std::stod(w[3]));
    } else if (key == "sceneryFrom") {
        r.Count(w, 2);
        // Zero stands for scenery of its own, so a level numbered 0 cannot be named as the source.
        f.sceneryFrom = r.Int(w[1]);
    } else if (key == "fixedPiece") {
        r.Count(w, 7);
        if (!IsPieceKind(w[2]))
            r.Fail(std::string("unknown piece kind '") + w[2] + "'");
        f.fixedPieces.push_back(
            {r.Int(w[1]),
             {w[2], std::stod(w[3]), std::stod(w[4]), std::stod(w[5]), std::stod(w[6])}});
    } else if (key == "pin") {
        r.Count(w, 3);
        f.pins[r.Int(w[1])] = r.Int(w[2]);
    } else if (key == "circuits") {
        r.Count(w, 2);
        f.circuits = r.Int(w[1]);
    } else if (key == "fewest") {
        r.Count(w, 2);
        f.fewest = r.Int(w[1]);
    } else {
        r.Fail(std::string("unknown fact '") + key + "'");
    }
}

}  // namespace

FactsFile ParseFacts(const std::string& text, const std::string& source) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    FactsFile facts;
    FactsReader r{source};
    // The cursor is the reader's own line field, so the reader keeps up with every move made here.
    std::size_t& i = r.line;
    while (i < lines.size()) {
        const std::vector<std::string> w = Words(lines[i]);
        if (w.empty() || w[0][0] == '#') {
            ++i;
            continue;
        }
        const std::string& key = w[0];
        if (key == "table") {
            r.Count(w, 2);
            facts.table = w[1];
        } else if (key == "world") {
            r.Count(w, 2);
            facts.world = r.Int(w[1]);
        } else if (key == "difficulty") {
            r.Count(w, 2);
            facts.difficulty = r.Int(w[1]);
        } else if (key == "seed") {
            r.Count(w, 2);
            facts.seed = static_cast<unsigned>(r.Int(w[1]));
        } else if (key == "totalPieces") {
            facts.totalPieces = Totals(w, r);
        } else if (key == "totalScenery") {
            facts.totalScenery = Totals(w, r);
        } else if (key == "given") {
            GivenLevel given;
            if (w.size() == 3 && w[1] == "circuits") {
                given.circuits = r.Int(w[2]);
            } else if (w.size() != 1) {
                r.Fail("'given' takes nothing or 'circuits N'");
            }
            ++i;
            // Skips only blank lines; a comment line here would be handed to the block parser.
            while (i < lines.size() && Words(lines[i]).empty())
                ++i;
            if (i >= lines.size())
                r.Fail("'given' needs a level block");
            given.level = ParseLevelBlock(lines, i, source);
            facts.given.push_back(std::move(given));
            // The block parser has already moved the cursor past its block, so the increment at
            // the bottom of the loop must be skipped or a line would be lost.
            continue;
        } else if (key == "design") {
            r.Count(w, 3);
            LayoutFacts f;
            f.level = r.Int(w[1]);
            f.layout = w[2];
            if (f.layout == "alternative") {
                bool found = false;
                for (const LayoutFacts& d : facts.designs) {
                    if (d.level == f.level && d.layout == "default") {
                        // Only designs read so far are searched, so the default has to come first
                        // in the text. The copy drops the pins, and the alternative must state its
                        // own start turns.
                        f = d;
                        f.layout = "alternative";
                        f.pins.clear();
                        found = true;
                    }
                }
                if (!found)
                    r.Fail("an alternative layout needs its default designed first");
            } else if (f.layout != "default") {
                r.Fail("layout must be default or alternative");
            }
            for (++i; i < lines.size(); ++i) {
                const std::vector<std::string> d = Words(lines[i]);
                if (d.empty() || d[0][0] == '#')
                    continue;
                // Stops on the 'end' line itself, and the increment at the bottom then steps over
                // it. Running out of lines instead is how a missing 'end' is noticed.
                if (d[0] == "end")
                    break;
                DesignLine(f, d, r);
            }
            if (i >= lines.size())
                r.Fail("design without 'end'");
            facts.designs.push_back(std::move(f));
        } else {
            r.Fail(std::string("unknown line '") + key + "'");
        }
        ++i;
    }
    return facts;
}

}  // namespace leveldesign
