#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace loopvard::test {

// A stream whose root is a class `rootClass` of `members` object members with
// long names, followed by `copies` records that reuse its description: a few
// bytes each in the stream, the whole description each once decoded.
std::vector<std::uint8_t> AmplifiedClassRecords(const std::string& rootClass, int members,
                                                int copies);

}  // namespace loopvard::test
