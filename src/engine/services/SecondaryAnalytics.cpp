/*
 * Records the start of the second analytics service as one JSON line.
 */
#include "engine/services/SecondaryAnalytics.h"

namespace engine {

void LoggedSecondaryAnalytics::Initialize() {
    log_.Append(R"({"service":"secondary_analytics","event":"initialize"})");
}

}  // namespace engine
