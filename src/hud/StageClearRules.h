#pragma once

#include <string>

namespace loopvard {

// Stars of a puzzle level by moves: 3 within the three-star budget, 2 within
// the budget times 1.7 rounded up (single precision), else 1.
int StarsForMoves(int movesForThreeStars, int numberOfMoves);

// Coins of a finished level: a star earned for the first time is worth 16.67,
// a repeated one half of that, times 1.5 on medium and 2 on hard, summed in
// single precision and rounded to a multiple of 5 (halves to even).
int CoinsForStars(int difficulty, int starsEarned, int storedStars);

// The stage-clear banner for a random draw 0 to 3.
std::string BannerText(int draw);

// A rolling counter's shown value: rounded to the nearest integer, halves to even.
int RolledValue(float value);

}  // namespace loopvard
