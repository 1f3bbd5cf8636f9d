#pragma once

#include <array>
#include <string_view>

#include "engine/math/Color.h"

namespace loopvard::scenes {

// How each track skin looks, in skin-number order.
struct TrackLook {
    std::string_view skinName;
    engine::Color railColor;
    engine::Color sleeperColor;
    engine::Color supportColor;
    float railGauge = 0.44f;
    float railSize = 0.035f;
    // A road skin draws one flat strip of this width instead of two rails.
    float roadWidth = 0.0f;
};

inline constexpr std::array<TrackLook, 4> TRACK_LOOKS = {{
    {.skinName = "WhiteSleeperMetalSupports",
     .railColor = {0.78f, 0.8f, 0.85f},
     .sleeperColor = {0.97f, 0.97f, 0.94f},
     .supportColor = {0.62f, 0.64f, 0.68f}},
    {.skinName = "RedSteel",
     .railColor = {0.85f, 0.1f, 0.08f},
     .sleeperColor = {0.3f, 0.12f, 0.1f},
     .supportColor = {0.7f, 0.12f, 0.1f},
     .railSize = 0.05f},
    {.skinName = "BlackRoad",
     .railColor = {0.12f, 0.12f, 0.13f},
     .sleeperColor = {0.95f, 0.85f, 0.2f},
     .supportColor = {0.25f, 0.25f, 0.27f},
     .roadWidth = 0.8f},
    {.skinName = "Joker",
     .railColor = {0.58f, 0.2f, 0.78f},
     .sleeperColor = {0.3f, 0.85f, 0.3f},
     .supportColor = {0.95f, 0.55f, 0.1f}},
}};
static_assert(TRACK_LOOKS.size() == 4);

}  // namespace loopvard::scenes
