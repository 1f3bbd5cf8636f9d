// Feeds arbitrary text to the JSON reader. Whatever it accepts must be
// written again as text that reads back to the same value.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = engine::ParseJson(text);
    if (!value) {
        return 0;
    }
    const std::string written = value->ToString();
    const auto again = engine::ParseJson(written);
    if (!again || again->ToString() != written) {
        std::abort();  // we wrote something we cannot read back
    }
    return 0;
}
