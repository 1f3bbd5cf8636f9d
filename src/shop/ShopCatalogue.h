/*
 * Builds the shop's lists of car and track identifiers at compile time from the tables the level
 * uses, so both sides share one set of names. The count takes two skins for each car look.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "level/TrackSkins.h"
#include "scenes/CarLooks.h"

namespace loopvard {

// The cars and track skins the shop sells, in the order of their buttons:
// the level session's own tables, read in catalogue order.
inline constexpr std::size_t COASTER_CAR_COUNT = scenes::CAR_LOOKS.size() * 2;

// Flattens looks and skins in order: the second skin of the third look lands at 2 * 2 + 1 = 5,
// "TrainDedizIr". Writing past the end would fail to compile.
inline constexpr std::array<std::string_view, COASTER_CAR_COUNT> COASTER_CAR_TYPES = [] {
    std::array<std::string_view, COASTER_CAR_COUNT> types{};
    std::size_t i = 0;
    for (const scenes::CarLook& look : scenes::CAR_LOOKS) {
        for (const scenes::CarSkinLook& skin : look.skins) {
            types[i++] = skin.carIdentifier;
        }
    }
    return types;
}();

inline constexpr std::array<std::string_view, TRACK_SKINS.size()> COASTER_TRACK_TYPES = [] {
    std::array<std::string_view, TRACK_SKINS.size()> types{};
    for (std::size_t i = 0; i < TRACK_SKINS.size(); ++i) {
        types[i] = TRACK_SKINS[i].name;
    }
    return types;
}();

// Buttons get their identifiers by position, so a reordered table stops the build here instead of
// swapping the goods.
static_assert(COASTER_CAR_TYPES.size() == 8 && COASTER_CAR_TYPES[0] == "StandardBlue" &&
                  COASTER_CAR_TYPES[1] == "StandardRed" && COASTER_CAR_TYPES[5] == "TrainDedizIr" &&
                  COASTER_CAR_TYPES[7] == "PanShipSkullCrossbones",
              "the shop sells the eight cars in catalogue order");
static_assert(COASTER_TRACK_TYPES.size() == 4 &&
                  COASTER_TRACK_TYPES[0] == "WhiteSleeperMetalSupports" &&
                  COASTER_TRACK_TYPES[3] == "Joker",
              "the shop sells the four track skins in catalogue order");

}  // namespace loopvard
