/*
 * Returns the version as a string literal, valid for the whole run.
 */
#include "GameVersion.h"

namespace loopvard {

const char* GameVersion() { return "1.0.0"; }

}  // namespace loopvard
