#pragma once

#include <cstdint>
#include <string>

#include "Options.h"
#include "engine/core/Engine.h"

namespace loopvard {

// --screenshot FILE with --frames N: the frame about to run is the last one,
// so its pixels are kept.
void PrepareScreenshot(engine::Engine& engine, const Options& options, std::int64_t frame);
// After the run: writes the kept frame as a PNG. False with the reason in
// `error` when no frame was kept (the run ended early) or the file cannot be
// written; true when no screenshot was asked for.
bool WriteScreenshot(engine::Engine& engine, const Options& options, std::string& error);

}  // namespace loopvard
