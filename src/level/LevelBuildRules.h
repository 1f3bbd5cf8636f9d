#pragma once

#include <span>
#include <string_view>

namespace loopvard {

// Past a difficulty's last level play moves on to the next difficulty that is
// unlocked in this world, else back to easy.
int NextDifficultyPastLastLevel(int difficulty, bool mediumUnlocked, bool hardUnlocked);

// Name prefix of the ground tiles a shown depot covers (exact float compares:
// the catalogue places depots on the grid).
std::string_view DepotTilePrefix5x5(float xPos, float zPos);
std::string_view DepotTilePrefix6x5(float xPos, float zPos);

// Quarter turns of the camera rig at a build: the tutorial's fixed angle when
// it asks for one (0 to 3), the random draw otherwise (1000 means none).
int CameraStartQuarter(int tutorialCameraAngle, int randomQuarter);

// Lowers the threshold of the ticket being worked towards to the stars already
// held; counts outside the table change nothing.
void LowerTicketThreshold(std::span<int> starsToUnlockTickets, int totalTicketsEarned,
                          int totalStars);

}  // namespace loopvard
