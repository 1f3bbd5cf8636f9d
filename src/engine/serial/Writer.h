#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Document.h"

namespace engine::serial {

struct WriteResult {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;  // why the document could not be written
};

// Writes the document's root and everything it reaches as one stream, laid
// out as the .NET formatter lays it out: the root first, strings inline at
// their first use, other objects by reference and then in the order first
// referenced, repeated classes by reference to their first metadata.
WriteResult Write(const Document& document);

}  // namespace engine::serial
