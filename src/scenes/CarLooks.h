/*
 * A fixed table of the car models, giving for each its root name, its shape and the identifiers
 * and colours of two skins. The template builder picks an entry by number, chooses the meshes by
 * shape and paints them with the skin's colours. The entries are constants that last for the whole
 * program, so pointers to them may be kept.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/math/Color.h"

namespace loopvard::scenes {

// The four car models the level session holds as templates 1 to 4.
enum class CarShape { Standard, SportsCar, Train, PanShip };

// One skin of a car model: its shop identifier and colours.
struct CarSkinLook {
    // Also becomes the name of the skin's object in the built car, so the two skins of a car need
    // different identifiers.
    std::string_view carIdentifier;
    // What a colour covers depends on the shape: detail paints only the lap bar of the standard
    // car, but the chassis, chimney and wheels of the train.
    engine::Color body;
    engine::Color trim;
    engine::Color detail;
};

// A car model with its two skins (skin 0, skin 1).
struct CarLook {
    std::string_view rootName;
    CarShape shape;
    // The index has meaning: skin 0 is the one shown when a car is built, and skin 1 of the ship
    // gets the skull sail.
    std::array<CarSkinLook, 2> skins;
};

// The order is fixed by the template numbers: number 3 reads index 2, the train. Moving an entry
// changes which car a number yields.
inline constexpr std::array<CarLook, 4> CAR_LOOKS = {{
    {.rootName = "StandardVehicleRoot",
     .shape = CarShape::Standard,
     .skins = {{{.carIdentifier = "StandardBlue",
                 .body = {0.12f, 0.36f, 0.85f},
                 .trim = {0.92f, 0.92f, 0.95f},
                 .detail = {0.15f, 0.15f, 0.18f}},
                {.carIdentifier = "StandardRed",
                 .body = {0.86f, 0.12f, 0.1f},
                 .trim = {0.95f, 0.85f, 0.2f},
                 .detail = {0.15f, 0.15f, 0.18f}}}}},
    {.rootName = "SportsCarVehicleRoot",
     .shape = CarShape::SportsCar,
     .skins = {{{.carIdentifier = "SportsCarGreen",
                 .body = {0.15f, 0.7f, 0.25f},
                 .trim = {0.1f, 0.1f, 0.12f},
                 .detail = {0.85f, 0.85f, 0.9f}},
                {.carIdentifier = "SportsCarFlames",
                 .body = {0.1f, 0.1f, 0.12f},
                 .trim = {0.98f, 0.45f, 0.05f},
                 .detail = {0.98f, 0.85f, 0.1f}}}}},
    {.rootName = "TrainVehicleRoot",
     .shape = CarShape::Train,
     .skins = {{{.carIdentifier = "TrainVizAduvavi",
                 .body = {0.2f, 0.5f, 0.75f},
                 .trim = {0.95f, 0.8f, 0.15f},
                 .detail = {0.2f, 0.2f, 0.22f}},
                {.carIdentifier = "TrainDedizIr",
                 .body = {0.45f, 0.12f, 0.1f},
                 .trim = {0.1f, 0.35f, 0.15f},
                 .detail = {0.85f, 0.7f, 0.3f}}}}},
    {.rootName = "PanShipVehicleRoot",
     .shape = CarShape::PanShip,
     .skins = {{{.carIdentifier = "PanShipRedWhite",
                 .body = {0.55f, 0.33f, 0.16f},
                 .trim = {0.9f, 0.15f, 0.12f},
                 .detail = {0.97f, 0.97f, 0.95f}},
                {.carIdentifier = "PanShipSkullCrossbones",
                 .body = {0.3f, 0.2f, 0.12f},
                 .trim = {0.08f, 0.08f, 0.08f},
                 .detail = {0.97f, 0.97f, 0.95f}}}}},
}};
// CarTemplate takes its highest valid number from this size, so a new model means changing the
// array's size and this check together.
static_assert(CAR_LOOKS.size() == 4);

}  // namespace loopvard::scenes
