/*
 * Turns the line-based text of a facts file into a RowFactsFile and checks start heights against
 * one row's facts. ParseRowFacts splits the text into lines, handles file-wide settings itself,
 * and passes the lines inside a row block to RowLine, which fills one RowFacts. Both share a
 * FactsReader, whose line member is also the parser's position. File-wide misfits must stand above
 * the rows that inherit them, because each row copies them when it ends. The three checks at the
 * end read only the height facts of a finished row.
 */
#include "RowFacts.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "FactsReader.h"
#include "Geometry.h"

namespace leveldesign {

namespace {

// Gives the order of the six counts on a 'kinds' line: 'kinds 4 8 1 0 0 0' means 4 StraightFlat, 8
// TurnFlat and 1 Hill1m. Reordering the names would silently give existing files other counts.
const char* const KIND_ORDER[] = {"StraightFlat", "TurnFlat", "Hill1m",
                                  "Hill2m",       "Hill3m",   "Hill4m"};

// Stores one line of a row block in f, chosen by its first word. The caller skips blank lines, so
// w[0] exists. Single values are overwritten when a keyword comes again, while list facts such as
// circuit, pins and sunk grow with every line.
void RowLine(RowFacts& f, const std::vector<std::string>& w, const FactsReader& r) {
    const std::string& key = w[0];
    if (key == "depot") {
        // The limits include the keyword itself, so 4, 4 asks for three values. The check must
        // come before the words are read, since a short line would otherwise be indexed past its
        // end.
        r.Count(w, 4, 4);
        f.depotX = r.Int(w[1]);
        f.depotZ = r.Int(w[2]);
        f.depotTurn = r.Int(w[3]);
    } else if (key == "stationTurn") {
        r.Count(w, 2, 2);
        f.stationTurn = r.Int(w[1]);
    } else if (key == "budget") {
        r.Count(w, 2, 2);
        f.budget = r.Int(w[1]);
    } else if (key == "type") {
        r.Count(w, 2, 2);
        // A lone '-' states an empty type, which a line split into words could not express
        // otherwise.
        f.levelType = w[1] == "-" ? "" : w[1];
    } else if (key == "pieces") {
        r.Count(w, 2, 2);
        f.pieces = r.Int(w[1]);
    } else if (key == "kinds") {
        r.Count(w, 7, 7);
        for (int k = 0; k < 6; ++k)
            f.kinds[KIND_ORDER[k]] = r.Int(w[k + 1]);
    } else if (key == "circuit") {
        r.Count(w, 2, 5);
        for (std::size_t i = 1; i < w.size(); ++i)
            f.circuit.push_back(r.Int(w[i]));
    } else if (key == "circuits") {
        r.Count(w, 2, 2);
        f.circuits = r.Int(w[1]);
    } else if (key == "locked") {
        // A '-' adds nothing, so 'locked -' states that no piece is locked.
        for (std::size_t i = 1; i < w.size(); ++i) {
            if (w[i] != "-")
                f.locked.push_back(r.Int(w[i]));
        }
    } else if (key == "lockKind") {
        // lockKind INDEX KIND
        r.Count(w, 3, 3);
        // The kind is checked before it is stored, so a misspelled name is reported at its own
        // line instead of surfacing later in the design.
        if (!IsPieceKind(w[2]))
            r.Fail(std::string("unknown piece kind '") + w[2] + "'");
        f.lockKinds[r.Int(w[1])] = w[2];
    } else if (key == "crossings") {
        r.Count(w, 2, 2);
        f.crossings = r.Int(w[1]);
    } else if (key == "extraCrossings") {
        r.Count(w, 2, 2);
        f.extraCrossings = r.Int(w[1]);
    } else if (key == "heights") {
        r.Count(w, 3, 3);
        f.lowest = r.Hundredths(w[1]);
        f.highest = r.Hundredths(w[2]);
    } else if (key == "scenery") {
        r.Count(w, 2, 2);
        f.scenery = r.Int(w[1]);
    } else if (key == "tunnels") {
        r.Count(w, 2, 2);
        f.tunnels = r.Int(w[1]);
    } else if (key == "plants") {
        r.Count(w, 3, 3);
        f.plants = std::make_pair(r.Int(w[1]), r.Int(w[2]));
    } else if (key == "rocks") {
        r.Count(w, 3, 3);
        f.rockKinds = std::make_pair(r.Int(w[1]), r.Int(w[2]));
    } else if (key == "sceneryTurns") {
        r.Count(w, 2, 2);
        // Any word other than 'yes' is stored as false.
        f.sceneryTurns = w[1] == "yes";
    } else if (key == "treeTurns") {
        f.treeTurns = true;
    } else if (key == "listBackward") {
        f.listBackward = true;
    } else if (key == "extrasMid") {
        // extrasMid [INDEX]
        r.Count(w, 1, 2);
        f.extrasMid = true;
        if (w.size() == 2)
            f.extrasAt = r.Int(w[1]);
    } else if (key == "fewest") {
        r.Count(w, 2, 3);
        // One number and a range go to separate fields: 'fewest 12' sets fewest, 'fewest 10 14'
        // sets fewestRange, and neither clears the other.
        if (w.size() == 2) {
            f.fewest = r.Int(w[1]);
        } else {
            f.fewestRange = std::make_pair(r.Int(w[1]), r.Int(w[2]));
        }
    } else if (key == "duplicateTree") {
        r.Count(w, 2, 5);
        f.duplicateTree = w[1];
        if (w.size() >= 4)
            f.duplicateAt = std::make_pair(std::stod(w[2]), std::stod(w[3]));
        if (w.size() == 5)
            f.duplicateTurn = r.Hundredths(w[4]) / 100.0;
    } else if (key == "duplicateItems") {
        // duplicateItems FIRST SECOND
        r.Count(w, 3, 3);
        f.duplicateItems = std::make_pair(r.Int(w[1]), r.Int(w[2]));
        // Equal places are refused as well as reversed ones: '2 5' passes, '5 2' and '3 3' do not.
        if (f.duplicateItems->first >= f.duplicateItems->second)
            r.Fail("'duplicateItems' lists the first copy's place first");
    } else if (key == "pin") {
        // pin INDEX KIND X Z [START_Y START_TURN [SOLVED_TURN]]
        r.Count(w, 5, 8);
        RowPin p;
        p.index = r.Int(w[1]);
        if (!IsPieceKind(w[2]))
            r.Fail(std::string("unknown piece kind '") + w[2] + "'");
        p.kind = w[2];
        p.x = r.Hundredths(w[3]);
        p.z = r.Hundredths(w[4]);
        // Start height and start turn come as a pair, so both are read once seven words are
        // present. The solved turn can follow only after them, as the eighth.
        if (w.size() >= 7) {
            p.startY = r.Hundredths(w[5]);
            p.startTurn = r.Int(w[6]);
        }
        if (w.size() == 8)
            p.solvedTurn = r.Int(w[7]);
        f.pins.push_back(p);
    } else if (key == "startHeights") {
        r.Count(w, 2, 12);
        for (std::size_t i = 1; i < w.size(); ++i)
            f.startHeights.push_back(r.Hundredths(w[i]));
        // The range is derived from the listed heights, so a row with startHeights needs no
        // 'heights' line. If both are present, the later line decides lowest and highest. The
        // minimum of two words above ensures that there is an element to dereference.
        f.lowest = *std::min_element(f.startHeights.begin(), f.startHeights.end());
        f.highest = *std::max_element(f.startHeights.begin(), f.startHeights.end());
    } else if (key == "misfits") {
        r.Count(w, 3, 3);
        f.misfits = std::make_pair(r.Int(w[1]), r.Int(w[2]));
    } else if (key == "inPlace") {
        r.Count(w, 3, 3);
        f.inPlace = std::make_pair(r.Int(w[1]), r.Int(w[2]));
    } else if (key == "spareAt") {
        // spareAt KIND X Y Z
        r.Count(w, 5, 5);
        if (!IsPieceKind(w[1]))
            r.Fail(std::string("unknown piece kind '") + w[1] + "'");
        // The text gives X Y Z but RowPin takes x and z before the height, hence w[4] ahead of
        // w[3]. Index -1 stands in because the line names no piece index.
        f.spareAt =
            RowPin{-1, w[1], r.Hundredths(w[2]), r.Hundredths(w[4]), r.Hundredths(w[3]), {}, {}};
    } else if (key == "kindAt") {
        // kindAt KIND X Z
        r.Count(w, 4, 4);
        if (!IsPieceKind(w[1]))
            r.Fail(std::string("unknown piece kind '") + w[1] + "'");
        f.kindsAt.push_back({-1, w[1], r.Hundredths(w[2]), r.Hundredths(w[3]), {}, {}, {}});
    } else if (key == "sunk") {
        // sunk INDEX Y X Z UPPER_KIND [UPPER_Y]
        r.Count(w, 6, 7);
        // Goes into the same list as 'pair' below. This form states the lower piece's height, and
        // may add the upper one's.
        RowSunk s;
        s.index = r.Int(w[1]);
        s.y = r.Hundredths(w[2]);
        s.x = r.Hundredths(w[3]);
        s.z = r.Hundredths(w[4]);
        s.upperKind = w[5];
        if (w.size() == 7)
            s.upperY = r.Hundredths(w[6]);
        f.sunk.push_back(s);
    } else if (key == "pair") {
        // pair LOWER_INDEX X Z UPPER_KIND [GAP]
        r.Count(w, 5, 6);
        // States no heights for the two pieces; it may give a gap instead. The y and upperY
        // members keep their defaults, so readers of f.sunk have to handle both forms.
        RowSunk s;
        s.index = r.Int(w[1]);
        s.x = r.Hundredths(w[2]);
        s.z = r.Hundredths(w[3]);
        s.upperKind = w[4];
        if (w.size() == 6)
            s.gap = r.Int(w[5]);
        f.sunk.push_back(s);
    } else if (key == "seed") {
        r.Count(w, 2, 2);
        // A negative number wraps around in the cast, so -1 becomes the largest unsigned value.
        f.seed = static_cast<unsigned>(r.Int(w[1]));
    } else if (key == "walkNodes") {
        r.Count(w, 2, 2);
        f.walkNodes = r.Int(w[1]);
    } else if (key == "crossAt") {
        // crossAt X Z UPPER_KIND GAP
        r.Count(w, 5, 5);
        // The gap is the last word in the text but comes before the kind in the record, so w[4] is
        // passed ahead of w[3].
        f.crossAt.push_back({r.Hundredths(w[1]), r.Hundredths(w[2]), r.Int(w[4]), w[3]});
    } else if (key == "crossingBias") {
        r.Count(w, 2, 2);
        f.crossingBias = std::stod(w[1]);
    } else if (key == "sixRowExtras") {
        f.sixRowExtras = true;
    } else if (key == "climbFirst") {
        // climbFirst [LEVEL]
        r.Count(w, 1, 2);
        // Without a number the level is 4.
        f.climbFirst = w.size() == 2 ? r.Int(w[1]) : 4;
    } else if (key == "firstHillTall") {
        f.firstHillTall = true;
    } else if (key == "sixRowPair") {
        f.sixRowPair = true;
    } else if (key == "emptyCell") {
        r.Count(w, 3, 3);
        f.emptyCells.insert({r.Hundredths(w[1]), r.Hundredths(w[2])});
    } else if (key == "itemAt") {
        // itemAt KIND X Z
        r.Count(w, 4, 4);
        if (!IsSceneryKind(w[1]))
            r.Fail(std::string("unknown scenery kind '") + w[1] + "'");
        // Positions are read as hundredths and stored in whole units; dividing by 100.0 instead of
        // 100 keeps the fraction, so 250 becomes 2.5. Height and turn are not stated and are set
        // to 0.
        f.itemAt = TextScenery{w[1], r.Hundredths(w[2]) / 100.0, 0, r.Hundredths(w[3]) / 100.0, 0};
    } else if (key == "tunnelAt") {
        // tunnelAt KIND X Z
        r.Count(w, 4, 4);
        if (w[1] != "TunnelStraightHorizontal" && w[1] != "TunnelVerticalContainer")
            r.Fail("'tunnelAt' places a straight tunnel");
        f.tunnelsAt.push_back(
            TextScenery{w[1], r.Hundredths(w[2]) / 100.0, 0, r.Hundredths(w[3]) / 100.0, 0});
    } else if (key == "otherTunnels") {
        // otherTunnels KIND|turn
        r.Count(w, 2, 2);
        // The word 'turn' is accepted as it stands. Anything else must be a known scenery kind
        // with 'Tunnel' in its name, so other scenery is refused here.
        if (w[1] != "turn" && (!IsSceneryKind(w[1]) || w[1].find("Tunnel") == std::string::npos))
            r.Fail(std::string("unknown tunnel kind '") + w[1] + "'");
        f.otherTunnels = w[1];
    } else if (key == "lastExtra") {
        // lastExtra KIND X Y Z [TURN]
        r.Count(w, 5, 6);
        if (!IsPieceKind(w[1]))
            r.Fail(std::string("unknown piece kind '") + w[1] + "'");
        // The piece itself gets turn 0; a stated turn is kept apart in lastExtraTurn, so code that
        // uses the piece must read that field too.
        f.lastExtra = TextPiece{w[1], r.Hundredths(w[2]) / 100.0, r.Hundredths(w[3]) / 100.0,
                                r.Hundredths(w[4]) / 100.0, 0};
        if (w.size() == 6)
            f.lastExtraTurn = r.Int(w[5]);
    } else if (key == "start") {
        // start INDEX KIND Y TURN
        r.Count(w, 5, 5);
        RowPin p;
        p.index = r.Int(w[1]);
        p.kind = w[2];
        p.startY = r.Hundredths(w[3]);
        p.startTurn = r.Int(w[4]);
        f.starts.push_back(p);
    } else if (key == "chords") {
        f.chords = true;
    } else if (key == "repeatLockShortens") {
        f.repeatLockShortens = true;
    } else if (key == "lengthsAside") {
        f.lengthsAside = true;
    } else if (key == "guidedWalk") {
        f.guidedWalk = true;
    } else if (key == "travelOrder") {
        // travelOrder [pairsAtLower]
        r.Count(w, 1, 2);
        if (w.size() == 2 && w[1] != "pairsAtLower")
            r.Fail("travelOrder takes only 'pairsAtLower'");
        f.travelOrder = true;
        // The word count is enough here, because the check above has refused any second word but
        // 'pairsAtLower'.
        f.pairsAtLower = w.size() == 2;
    } else if (key == "extraUpper") {
        // extraUpper KIND UPPER_Y LOWER_Y
        r.Count(w, 4, 4);
        if (!IsPieceKind(w[1]))
            r.Fail(std::string("unknown piece kind '") + w[1] + "'");
        f.extraUpper = RowFacts::ExtraUpper{w[1], r.Hundredths(w[2]), r.Hundredths(w[3])};
    } else if (key == "repeats") {
        // repeats TABLE LEVEL [dearest]
        r.Count(w, 3, 4);
        if (w.size() == 4 && w[3] != "dearest")
            r.Fail("'repeats' ends with 'dearest' or nothing");
        f.repeats = RowFacts::Repeat{w[1], r.Int(w[2]), w.size() == 4};
    } else if (key == "repeatedBy") {
        // repeatedBy LOCKED... | -
        r.Count(w, 2, 99);
        // Creates the list even when the line holds just '-', so a stated empty list differs from
        // a row without this fact. It also starts afresh, so a second line replaces the first
        // instead of adding to it.
        f.repeatedBy.emplace();
        for (std::size_t i = 1; i < w.size(); ++i) {
            if (w[i] != "-")
                f.repeatedBy->push_back(r.Int(w[i]));
        }
    } else if (key == "solvedTop") {
        // Pieces solved above the start heights begin lowered into them.
        r.Count(w, 2, 2);
        f.solvedTop = r.Int(w[1]);
    } else if (key == "derivedLocked") {
        for (std::size_t i = 1; i < w.size(); ++i)
            f.derivedLocked.push_back(r.Int(w[i]));
    } else if (key == "highLock") {
        // highLock INDEX KIND Y
        r.Count(w, 4, 4);
        // Only the height is stated, so x, z and turn are placeholders set to 0 and must not be
        // read as a position.
        f.highLock =
            std::make_pair(r.Int(w[1]), TextPiece{w[2], 0, r.Hundredths(w[3]) / 100.0, 0, 0});
    } else if (key == "startsDiffer") {
        // startsDiffer HEIGHTS YAWS
        r.Count(w, 3, 3);
        f.startsDiffer = std::make_pair(r.Int(w[1]), r.Int(w[2]));
    } else if (key == "keepsScenery") {
        r.Count(w, 2, 2);
        f.keepsScenery = r.Int(w[1]);
    } else if (key == "listAt") {
        // listAt INDEX X Z upper|lower
        r.Count(w, 5, 5);
        // The flag is true for the exact word 'lower'; any other word is stored as false.
        f.listAt.push_back({r.Int(w[1]), r.Hundredths(w[2]), r.Hundredths(w[3]), w[4] == "lower"});
    } else if (key == "coveredCells") {
        r.Count(w, 2, 2);
        f.coveredCells = r.Int(w[1]);
    } else {
        // Unknown keywords are reported instead of skipped, so a misspelled fact cannot quietly
        // drop out of a row.
        r.Fail(std::string("unknown fact '") + key + "'");
    }
}

}  // namespace

// Reads the whole text in one pass. Settings take one line each, while 'given', 'row' and 'derive'
// consume the lines of their block within their own branch. Entries keep the order of the file.
RowFactsFile ParseRowFacts(const std::string& text, const std::string& source) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    RowFactsFile facts;
    FactsReader r{source};
    bool body = false;
    // The loop counter is the reader's own line member, so every step here, including those inside
    // blocks, also moves the position the reader holds.
    std::size_t& i = r.line;
    while (i < lines.size()) {
        const std::vector<std::string> w = Words(lines[i]);
        // The empty test must come first, as w[0] does not exist on a blank line. Comment lines
        // above the first setting are kept unchanged as the header; later comments and all blank
        // lines are dropped.
        if (w.empty() || w[0][0] == '#') {
            if (!body && !w.empty())
                facts.header.push_back(lines[i]);
            ++i;
            continue;
        }
        body = true;
        const std::string& key = w[0];
        if (key == "table") {
            r.Count(w, 2, 2);
            facts.table = w[1];
        } else if (key == "world") {
            r.Count(w, 2, 2);
            facts.world = r.Int(w[1]);
        } else if (key == "difficulty") {
            r.Count(w, 2, 2);
            facts.difficulty = r.Int(w[1]);
        } else if (key == "lengthsAside") {
            r.Count(w, 1, 1);
            facts.lengthsAside = true;
        } else if (key == "misfits") {
            r.Count(w, 3, 3);
            facts.misfits = std::make_pair(r.Int(w[1]), r.Int(w[2]));
        } else if (key == "source") {
            // source TABLE DIFFICULTY: a table whose levels rows repeat.
            r.Count(w, 3, 3);
            // Keyed by table name, so naming a table twice keeps the last difficulty.
            facts.sources[w[1]] = r.Int(w[2]);
        } else if (key == "crossingGap") {
            r.Count(w, 2, 2);
            facts.crossingGap = r.Int(w[1]);
        } else if (key == "crossingRise") {
            r.Count(w, 2, 2);
            facts.crossingRise = r.Int(w[1]);
        } else if (key == "seed") {
            r.Count(w, 2, 2);
            facts.seed = static_cast<unsigned>(r.Int(w[1]));
        } else if (key == "given") {
            r.Count(w, 1, 3);
            // Takes the number from 'given circuits N' and assumes one circuit otherwise.
            const int circuits = w.size() == 3 && w[1] == "circuits" ? r.Int(w[2]) : 1;
            ++i;
            while (i < lines.size() && Words(lines[i]).empty())
                ++i;
            if (i >= lines.size())
                r.Fail("'given' needs a level block");
            // ParseLevelBlock moves i past the block it reads, which is why this branch continues
            // instead of reaching the shared increment below; that would skip a line.
            facts.given.push_back(ParseLevelBlock(lines, i, source));
            // Runs parallel to facts.given: the same index belongs to the same level, so the two
            // must grow together.
            facts.givenCircuits.push_back(circuits);
            continue;
        } else if (key == "row") {
            r.Count(w, 2, 2);
            RowFacts f;
            f.level = r.Int(w[1]);
            // The break leaves i on the 'end' line and the increment at the bottom of the outer
            // loop steps past it. Running out of lines leaves i at lines.size(), which is how a
            // missing 'end' is noticed.
            for (++i; i < lines.size(); ++i) {
                const std::vector<std::string> d = Words(lines[i]);
                if (d.empty() || d[0][0] == '#')
                    continue;
                if (d[0] == "end")
                    break;
                RowLine(f, d, r);
            }
            if (i >= lines.size())
                r.Fail("row without 'end'");
            // A row's own misfits win over the file's. The file value is taken as it stands now,
            // so a 'misfits' setting further down does not reach this row.
            if (!f.misfits)
                f.misfits = facts.misfits;
            facts.rows.push_back(std::move(f));
        } else if (key == "derive") {
            r.Count(w, 3, 3);
            DerivedRow d;
            d.level = r.Int(w[1]);
            d.from = r.Int(w[2]);
            for (++i; i < lines.size(); ++i) {
                const std::vector<std::string> e = Words(lines[i]);
                if (e.empty() || e[0][0] == '#')
                    continue;
                if (e[0] == "end")
                    break;
                // The word count is part of the match, so a 'budget' with no value or with two
                // falls through to the unknown change error.
                if (e[0] == "budget" && e.size() == 2) {
                    d.budget = r.Int(e[1]);
                } else if (e[0] == "locked") {
                    // Collected in a fresh list and then assigned, so a second 'locked' line
                    // replaces the first, unlike in a row block where the numbers add up.
                    std::vector<int> list;
                    for (std::size_t k = 1; k < e.size(); ++k)
                        list.push_back(r.Int(e[k]));
                    d.locked = list;
                } else if (e[0] == "set" && (e.size() == 4 || e.size() == 5)) {
                    // The kind is an optional fifth word; without it the change stores an empty
                    // kind.
                    if (e.size() == 5 && !IsPieceKind(e[4]))
                        r.Fail(std::string("unknown piece kind '") + e[4] + "'");
                    d.sets.push_back(
                        {r.Int(e[1]), r.Hundredths(e[2]), r.Int(e[3]), e.size() == 5 ? e[4] : ""});
                } else {
                    r.Fail(std::string("unknown change '") + e[0] + "'");
                }
            }
            if (i >= lines.size())
                r.Fail("derive without 'end'");
            facts.derived.push_back(std::move(d));
        } else {
            r.Fail(std::string("unknown line '") + key + "'");
        }
        ++i;
    }
    return facts;
}

// Tells whether the lowest and highest piece start exactly at the stated limits, not merely within
// them. With limits 0 and 100, pieces at 0, 0.5 and 1 pass, but pieces at 0 and 0.5 fail because
// high ends at 50.
bool StartsSpanRange(const RowFacts& f, const std::vector<TextPiece>& pieces) {
    // The starting values are hundredths and act as bounds: the method works for heights from -10
    // to 10 units. An empty piece list leaves low at 1000 and high at -1000.
    int low = 1000, high = -1000;
    for (const TextPiece& p : pieces) {
        low = std::min(low, Hundredths(p.y));
        high = std::max(high, Hundredths(p.y));
    }
    return low == f.lowest && high == f.highest;
}

// Compares the heights as sets, so order and repeats do not matter, but a stated height no piece
// uses fails just as an unstated one does. With 0 and 100 stated, pieces at 0, 1 and 1 pass;
// pieces at 0 alone do not. Rows without startHeights pass.
bool StartsAsStated(const RowFacts& f, const std::vector<TextPiece>& pieces) {
    if (f.startHeights.empty())
        return true;
    std::set<int> seen;
    for (const TextPiece& p : pieces)
        seen.insert(Hundredths(p.y));
    return seen == std::set<int>(f.startHeights.begin(), f.startHeights.end());
}

// Converts a level number to a height in hundredths, GROUND plus level steps of LEVEL, and looks
// for it among the stated heights. A row that states none allows every level.
bool StartLevelStated(const RowFacts& f, int level) {
    return f.startHeights.empty() || std::find(f.startHeights.begin(), f.startHeights.end(),
                                               GROUND + LEVEL * level) != f.startHeights.end();
}

}  // namespace leveldesign
