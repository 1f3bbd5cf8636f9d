#pragma once

namespace loopvard {

// The application's version, as the store would report it.
const char* GameVersion();

}  // namespace loopvard
