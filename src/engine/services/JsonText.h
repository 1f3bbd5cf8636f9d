#pragma once

#include <string>
#include <string_view>

namespace engine {

// JSON text pieces for the desktop service logs.
std::string JsonQuote(std::string_view text);
// Always shows a fraction or exponent, so a double reads back as a double
// and never as an integer; non-finite values have no JSON form and are null.
std::string JsonDouble(double value);

}  // namespace engine
