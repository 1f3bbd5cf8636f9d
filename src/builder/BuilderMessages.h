#pragma once

#include <optional>
#include <string_view>

namespace loopvard {

// The builder's tip line texts by key; none for a key outside the catalogue.
std::optional<std::string_view> BuilderMessageText(std::string_view key);
// The key the tip alternation shows after `key`; none when `key` does not
// alternate.
std::optional<std::string_view> AlternateBuilderMessage(std::string_view key);

}  // namespace loopvard
