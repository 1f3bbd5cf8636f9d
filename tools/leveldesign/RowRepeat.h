#pragma once

#include "LevelText.h"
#include "RowDesign.h"
#include "RowFacts.h"

namespace leveldesign {

// Designs a row that repeats `source`, a level of another table: the same
// circuit pieces at the same list places, solved alike, the same depot and
// park. The source's spare pieces stay where they stand and further spares
// fill free cells; start poses, locks and budget are the row's own.
// `sourceHeights`: whether the source's pieces move up and down.
// Throws when the row cannot repeat the source or no start poses are found.
RowDesigned RepeatRow(const RowFacts& facts, const RowFactsFile& file, const TextLevel& source,
                      bool sourceHeights);

}  // namespace leveldesign
