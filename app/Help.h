#pragma once

#include <string>

namespace loopvard {

// The --help text: every flag with its values, the data folder and an example.
std::string Help();

}  // namespace loopvard
