#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/serial/Document.h"

namespace engine::serial {

// Bounds on what one stream may make the reader build. A stream is outside
// input: every count it declares is checked against these and against the
// bytes that remain before anything is allocated.
struct ReadLimits {
    std::size_t maxNodes = 1u << 16;
    std::size_t maxValues = 1u << 20;  // members and array elements together
    std::size_t maxDepth = 32;         // objects written inline inside objects
    // What the decoded document may take in memory. A record that reuses a
    // class description is a few bytes in the stream but copies every member
    // name and type, so the stream's own length bounds nothing.
    std::size_t maxDecodedBytes = 4u << 20;
};

struct ReadResult {
    std::optional<Document> document;
    std::string error;  // why the stream was refused, when document is empty
};

// Reads one whole stream, from its header to its message end. Records the
// game's files do not use (method calls, arrays with lower bounds, classes
// without member types) are refused.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::serial
