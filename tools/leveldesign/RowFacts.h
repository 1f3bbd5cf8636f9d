#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LevelText.h"

namespace leveldesign {

// A piece the facts place: its index, kind and cell, and when stated its start
// height and turn and its solved turn.
struct RowPin {
    int index = 0;
    std::string kind;
    int x = 0, z = 0;                          // hundredths
    std::optional<int> startY;                 // hundredths
    std::optional<int> startTurn, solvedTurn;  // degrees
};

// The lower piece of a crossing the facts place (below the ground when its
// start height says so).
struct RowSunk {
    int index = 0;         // the lower piece; its upper piece is listed just before it
    std::optional<int> y;  // start height (hundredths), when stated
    int gap = 0;           // levels between the pair, when stated without a start height
    int x = 0, z = 0;
    std::string upperKind;
    int upperY = 30;
};

// The facts of one summary row: everything a designed level must keep.
struct RowFacts {
    int level = 0;
    int depotX = 0, depotZ = 0, depotTurn = 0;
    int stationTurn = 0;
    int budget = 0;
    std::string levelType;
    int pieces = 0;
    std::map<std::string, int> kinds;  // exact counts, when stated
    std::vector<int> circuit;          // circuit lengths (one, or the lengths of several)
    std::vector<int> locked;
    std::map<int, std::string> lockKinds;  // the kind of a locked piece, when stated
    int crossings = 0;                     // cells holding two pieces, extras' included
    int extraCrossings = 0;                // of those, pairs of extra pieces
    int lowest = 30, highest = 30;         // start heights, hundredths
    std::vector<int> startHeights;  // every start height that occurs, when stated (hundredths)
    int scenery = 0;
    int tunnels = 0;
    std::optional<std::pair<int, int>> plants;     // trees and rocks, when stated
    std::optional<std::pair<int, int>> rockKinds;  // "Rock01" and "Rock02" items, when stated
    bool sceneryTurns = false;
    bool treeTurns = false;       // trees take random turns (rocks and tunnels 0)
    bool extrasMid = false;       // extras listed before the circuit's last pieces
    bool listBackward = false;    // the circuit listed from the station's entry side
    std::optional<int> extrasAt;  // the index of the first extra there, when stated
    std::optional<int> fewest;
    std::optional<std::pair<int, int>> fewestRange;
    std::string duplicateTree;
    std::optional<std::pair<double, double>> duplicateAt;
    std::optional<double> duplicateTurn;
    std::optional<std::pair<int, int>> duplicateItems;  // the two copies' places in the list
    std::vector<RowPin> pins;
    // Circuit pieces (station and locks aside, a crossing once) that start in a
    // turn that does not fit, least and most; a table's header may state it for every row.
    std::optional<std::pair<int, int>> misfits;
    std::optional<std::pair<int, int>>
        inPlace;                    // circuit pieces solved as they start, least and most
    std::optional<RowPin> spareAt;  // a spare piece the facts place (kind, cell, start height)
    std::vector<RowPin> kindsAt;    // cells whose circuit piece kind is stated, at any index
    std::vector<RowSunk> sunk;
    // The first hill from the station climbs, and the circuit's highest level
    // before it first descends (4, the top, unless stated); 0 when not stated.
    int climbFirst = 0;
    bool firstHillTall = false;  // that first hill is a "Hill4m" from the ground to the top
    bool sixRowPair = false;     // the two z = 6 cells hold consecutive circuit turns
    double crossingBias = 1.5;   // how strongly the walk seeks crossable first passes
    struct CrossAt {
        int x = 0, z = 0, gap = 1;  // cell (hundredths) and levels between the pieces
        std::string upperKind;
    };
    std::vector<CrossAt> crossAt;              // crossings the circuit makes on these cells
    bool sixRowExtras = false;                 // the two z = 6 cells hold extra turns at one height
    int circuits = 1;                          // exact circuits the search must find
    int coveredCells = 0;                      // least cells holding a piece (0: any)
    unsigned seed = 0;                         // this row's own seed (0: the file's)
    long walkNodes = 30000;                    // how far one circuit walk may search
    std::set<std::pair<int, int>> emptyCells;  // cells (hundredths) kept free of track
    std::optional<TextScenery> itemAt;         // one item of its kind moved to this spot
    // Straight tunnels at stated spots, each on the border of two straight
    // ground-level circuit cells.
    std::vector<TextScenery> tunnelsAt;
    std::string otherTunnels;  // the kind of every other tunnel, or "turn" for any turn tunnel
    // Pieces listed at stated indices (a crossing's lower piece out of the usual order).
    struct ListAt {
        int index = 0, x = 0, z = 0;
        bool lower = false;
    };
    std::vector<ListAt> listAt;
    std::optional<TextPiece> lastExtra;  // an extra piece listed last, as stated
    std::optional<int> lastExtraTurn;    // and its start turn, when stated (repeats only)
    // A locked piece that stands higher than the others may: its index, kind and height.
    std::optional<std::pair<int, TextPiece>> highLock;
    // Another lock set a record derived from this one takes: it too must leave one circuit.
    std::vector<int> derivedLocked;
    std::optional<int> solvedTop;  // highest solved origin level of a circuit piece, when stated
    // The stated lengths are those the pieces allow heights aside; with heights
    // the walked circuit is the cheapest.
    bool lengthsAside = false;
    bool chords = false;  // a shorter circuit may cut across between two of the circuit's turns
    std::vector<RowPin> starts;  // circuit pieces of a stated kind that start at a stated pose
    bool guidedWalk = false;     // the circuit is found route first, kinds and heights after
    // The stated indices (pins, sunk pairs) fall where travel order from piece 1
    // lists them: the route reaches their cells in that order, and a crossing's
    // pair is listed where the circuit passes its upper piece (its lower one
    // with `pairsAtLower`).
    bool travelOrder = false;
    bool pairsAtLower = false;
    // The upper piece of the extras' crossings and the start heights of the pair, when stated.
    struct ExtraUpper {
        std::string kind;
        int upperY = 0, lowerY = 0;  // hundredths
    };
    std::optional<ExtraUpper> extraUpper;
    struct Repeat {
        std::string table;
        int level = 0;
        bool dearest = false;  // of several circuits, the one that takes most moves
    };
    // The circuit, depot and park of another table's level, kept at the same
    // list places; start poses, spares, locks and budget are this row's own.
    std::optional<Repeat> repeats;
    // An easy level repeats this circuit at its solved heights with these
    // locks: the circuit reaches the top and is the only one taps can close.
    std::optional<std::vector<int>> repeatedBy;
    bool repeatLockShortens = false;  // without those locks taps close a shorter circuit too
    // A repeat whose start poses differ from the source's in exactly this many
    // heights and yaws.
    std::optional<std::pair<int, int>> startsDiffer;
    std::optional<int> keepsScenery;  // of the source's trees and rocks, this many stay
};

// A record made from another by the stated changes: piece poses, locks, budget.
struct DerivedRow {
    int level = 0, from = 0;
    std::optional<int> budget;
    std::optional<std::vector<int>> locked;
    struct Set {
        int index = 0, y = 0, turn = 0;  // y in hundredths
        std::string kind;                // a new kind, when stated
    };
    std::vector<Set> sets;
};

struct RowFactsFile {
    std::vector<std::string> header;
    std::string table;
    int world = 1;
    int difficulty = 1;
    unsigned seed = 1;
    int crossingGap = 4;   // most levels between a crossing's pieces
    int crossingRise = 3;  // highest hill over a crossing
    std::vector<TextLevel> given;
    std::vector<int> givenCircuits;
    std::vector<RowFacts> rows;
    std::vector<DerivedRow> derived;
    std::map<std::string, int> sources;          // tables rows repeat from, by difficulty
    bool lengthsAside = false;                   // the rows' circuit lengths hold heights aside too
    std::optional<std::pair<int, int>> misfits;  // every row's, unless it states its own
    bool HeightMoves() const { return difficulty >= 2; }
};

RowFactsFile ParseRowFacts(const std::string& text, const std::string& source);

// Whether a piece may start at origin `level`: every start height is stated, or none is.
bool StartLevelStated(const RowFacts& f, int level);

// Whether the pieces' start heights run from the row's lowest to its highest.
bool StartsSpanRange(const RowFacts& f, const std::vector<TextPiece>& pieces);

// Whether the pieces start at exactly the stated heights, when the row states them.
bool StartsAsStated(const RowFacts& f, const std::vector<TextPiece>& pieces);

}  // namespace leveldesign
