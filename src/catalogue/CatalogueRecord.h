#pragma once

#include <string_view>

#include "catalogue/StoredLevel.h"
#include "level/GameLevelData.h"

namespace loopvard::catalogue {

// A new record of `worldType` filled from the stored entry of `gameLevel` in
// `layout`; only the world type when the table does not hold that level.
GameLevelData MakeRecord(std::span<const StoredLevel> table, std::string_view worldType,
                         int gameLevel, Layout layout = Layout::Default);

}  // namespace loopvard::catalogue
