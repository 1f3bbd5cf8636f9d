/*
 * Works out session values from plain data: the car to place, the cars per train, the best stars
 * of a level and the progress between two tickets. The functions don't call each other and keep no
 * state between calls. KeepBestStars alone changes its input, the star list passed in by
 * reference.
 */
#include "level/SessionRules.h"

namespace loopvard {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

CarChoice ChooseCar(std::string_view lastCarUsed) {
    struct Family {
        std::string_view family;
        std::string_view skinMark;
        const char* skin1;
        const char* skin0;
    };
    // The order carries meaning: the index plus one is the template number, and the first family
    // found in the name wins.
    static constexpr std::array<Family, 4> families = {{
        {"Standard", "Red", "StandardRed", "StandardBlue"},
        {"SportsCar", "Flames", "SportsCarFlames", "SportsCarGreen"},
        {"Train", "DedizIr", "TrainDedizIr", "TrainVizAduvavi"},
        {"PanShip", "Skull", "PanShipSkullCrossbones", "PanShipRedWhite"},
    }};
    for (std::size_t i = 0; i < families.size(); ++i) {
        const Family& f = families[i];
        if (Contains(lastCarUsed, f.family)) {
            // "SportsCarFlames" matches the entry at index 1 and its mark, giving template 2 with
            // skin 1; "SportsCarGreen" lacks the mark and gives template 2 with skin 0.
            const bool skin = Contains(lastCarUsed, f.skinMark);
            return CarChoice{.templateNumber = static_cast<int>(i) + 1,
                             .carSkin = skin ? 1 : 0,
                             .carIdentifier = skin ? f.skin1 : f.skin0};
        }
    }
    // A name of no known family, or an empty one, falls back to the struct's defaults.
    return CarChoice{};
}

int TrainCarCount(const std::string& carIdentifier, const std::vector<std::string>& unlockedCars,
                  const std::vector<int>& carCounts, std::string_view gameType) {
    if (gameType == "CrashCourse") {
        return 1;
    }
    for (std::size_t i = 0; i < unlockedCars.size(); ++i) {
        if (unlockedCars[i] == carIdentifier) {
            // A save whose count list is shorter than its car list gets the default.
            return i < carCounts.size() ? carCounts[i] : 2;
        }
    }
    return 2;
}

bool KeepBestStars(std::vector<StarEntry>& stars, int difficulty, int level, int starsEarned) {
    bool found = false;
    // The loop runs on after a match, so duplicate entries of the same level are raised as well.
    for (StarEntry& entry : stars) {
        if (entry[0] == difficulty && entry[1] == level) {
            found = true;
            if (entry[2] < starsEarned) {
                entry = {difficulty, level, starsEarned};
            }
        }
    }
    if (!found) {
        stars.push_back({difficulty, level, starsEarned});
    }
    return found;
}

float ProgressToNextTicket(int totalStars, int ticketsEarned, std::span<const int> thresholds) {
    const int count = static_cast<int>(thresholds.size());
    // Keeps both table reads below in range; an empty table also ends here.
    if (ticketsEarned >= count || ticketsEarned < 0) {
        return 1.0f;
    }
    const int next = thresholds[static_cast<std::size_t>(ticketsEarned)];
    const int previous =
        ticketsEarned == 0 ? 0 : thresholds[static_cast<std::size_t>(ticketsEarned - 1)];
    // With thresholds {10, 25}, one ticket earned and 16 stars, this is (16 - 10) / (25 - 10) =
    // 0.4. The result isn't clamped, so a total past the next threshold gives more than 1.
    // Thresholds must rise strictly, or the divisor is zero.
    return static_cast<float>(totalStars - previous) / static_cast<float>(next - previous);
}

}  // namespace loopvard
