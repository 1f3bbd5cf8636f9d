#pragma once

#include <array>
#include <string_view>

namespace loopvard {

struct TrackSkin {
    std::string_view name;
    int meshNumber = 0;
};

// Skin number i picks child i of every piece's "TrackMeshes" and of every
// support's "MeshContainer", and floor-support template i + 1.
inline constexpr std::array<TrackSkin, 4> TRACK_SKINS = {{
    {.name = "WhiteSleeperMetalSupports", .meshNumber = 0},
    {.name = "RedSteel", .meshNumber = 1},
    {.name = "BlackRoad", .meshNumber = 2},
    {.name = "Joker", .meshNumber = 3},
}};
static_assert(TRACK_SKINS.size() == 4);

// The skin number of a skin name; the default skin's 0 for any other name.
int TrackSkinNumber(std::string_view trackName);

}  // namespace loopvard
