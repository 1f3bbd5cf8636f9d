#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace loopvard {

// The coaster a level places for the player's chosen car.
struct CarChoice {
    int templateNumber = 1;  // rideVehicle1Prefab .. rideVehicle4Prefab
    int carSkin = 0;
    std::string carIdentifier = "StandardBlue";
};
CarChoice ChooseCar(std::string_view lastCarUsed);

// Cars per train: the count stored beside the car in the unlocked list, 2 when
// the car is missing there or the count list is shorter; a crash-course train
// is always one car.
int TrainCarCount(const std::string& carIdentifier, const std::vector<std::string>& unlockedCars,
                  const std::vector<int>& carCounts, std::string_view gameType);

// One world's star list: {difficulty, level, stars} per level beaten.
using StarEntry = std::array<int, 3>;
// Keeps the best stars of one level; true when the level had an entry already.
bool KeepBestStars(std::vector<StarEntry>& stars, int difficulty, int level, int starsEarned);

// The way from the last ticket's threshold to the next one; 1 once every
// ticket of the table has been earned.
float ProgressToNextTicket(int totalStars, int ticketsEarned, std::span<const int> thresholds);

}  // namespace loopvard
