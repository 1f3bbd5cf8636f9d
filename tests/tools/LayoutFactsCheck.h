#pragma once

#include <string>
#include <vector>

#include "Facts.h"
#include "LevelText.h"
#include "Search.h"

namespace loopvard::test {

// The faults of a stored layout against the stated facts of its level, one
// line each; empty when the layout keeps them all. `base` is the level's
// default layout when `layout` is its alternative, else null.
std::vector<std::string> LayoutFaults(const leveldesign::LayoutFacts& facts,
                                      const leveldesign::TextLevel& layout,
                                      const leveldesign::TextLevel* base);

// Faults of the rules every first-world layout keeps, whatever its facts:
// the grid, heights, turns, crossings, scenery domain and index lists. The
// pieces of `exempt` may stand at any height.
std::vector<std::string> DomainFaults(const leveldesign::TextLevel& layout,
                                      const std::vector<int>& exempt = {});

// Trees and rocks standing on the path of the circuit that `proof` solves,
// or by a piece off that circuit.
std::vector<std::string> TrackClearanceFaults(const leveldesign::TextLevel& layout,
                                              const leveldesign::SearchResult& proof);

}  // namespace loopvard::test
