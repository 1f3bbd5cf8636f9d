/*
 * Finds a skin's number by exact, case-sensitive name in a short table.
 */
#include "level/TrackSkins.h"

namespace loopvard {

int TrackSkinNumber(std::string_view trackName) {
    for (const TrackSkin& skin : TRACK_SKINS) {
        if (skin.name == trackName) {
            return skin.meshNumber;
        }
    }
    return 0;
}

}  // namespace loopvard
