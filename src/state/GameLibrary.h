#pragma once

namespace loopvard {

// The code library the game's save records name. Stored files carry it, so
// it never changes; on reading, records are matched by class name only.
inline constexpr const char* kGameLibrary =
    "Loopvard, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace loopvard
