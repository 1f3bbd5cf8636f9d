#pragma once

#include <string>

#include "LevelText.h"

namespace leveldesign {

// C++ source defining `loopvard::catalogue::<table>Levels()` over the file's
// entries, in the stored form of src/catalogue/StoredLevel.h.
std::string WriteTableSource(const LevelFile& file, const std::string& table);

}  // namespace leveldesign
