#pragma once

#include "engine/core/Json.h"

namespace loopvard {

class GameValues;

// Every field of the player state for --dump-state; dates as ticks and kind.
engine::JsonValue PlayerStateJson(const GameValues& g);

// The session state of the run (never saved).
engine::JsonValue SessionStateJson();

// Adds the run-wide player state to the current engine's state dump under
// "player", and the session state under "session".
void RegisterPlayerStateDump();

}  // namespace loopvard
