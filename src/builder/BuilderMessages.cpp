/*
 * Answers two lookups from fixed tables: the text for a tip key, and the key that follows it when
 * tips alternate. To alternate, a caller passes the current key to the second lookup and the key
 * it gets back to the first. Both scan their table in order and return an empty optional for an
 * unlisted key. The returned views point into string literals, so they stay valid for the whole
 * run.
 */
#include "builder/BuilderMessages.h"

#include <array>
#include <utility>

namespace loopvard {

namespace {

struct BuilderMessage {
    std::string_view key;
    std::string_view text;
};

// The colour tags are part of the text and are returned unprocessed. The array size is written
// out, so a new message needs a higher count.
constexpr std::array<BuilderMessage, 15> MESSAGES{{
    {"PlaceDepot",
     "Choose an entrance for your roller coaster. <color=#F47E1B>Tap a marker.</color>"},
    {"ChooseDirection", "Choose coaster direction. <color=#F47E1B>Tap an arrow.</color>"},
    {"PlacingTrack",
     "Use bottom right buttons to place track. <color=#F47E1B>Click here</color> for crossing "
     "instructions."},
    {"PlacingTrack1", "<color=#F47E1B>Press up & down arrows</color> to change track height."},
    {"NoTrackOptions", "No track options. <color=#F47E1B>Press UNDO</color> and try again."},
    {"TrackBlocksLoop",
     "Track will block the roller coaster entrance. <color=#F47E1B>Press UNDO</color> to try "
     "again."},
    {"Tunnels",
     "<color=#F47E1B>Tap a track</color> for a tunnel. Tunnel tracks must be on ground level."},
    {"TunnelRules", "Tunnel tracks must be on ground level and cannot be built on hill tracks."},
    {"TunnelHere",
     "A tunnel is already placed on this track. <color=#F47E1B>Try pressing</color> another "
     "track."},
    {"Trees", "<color=#F47E1B>Tap the ground</color> for a tree."},
    {"Trees1", "<color=#F47E1B>Press TREE button</color> again to change tree type."},
    {"Trees2", "<color=#F47E1B>Tap and hold</color> a tree to rotate it."},
    {"Rocks", "<color=#F47E1B>Tap the ground</color> for a rock formation."},
    {"Rocks1", "<color=#F47E1B>Press ROCK button</color> again to change rock type."},
    {"Delete", "<color=#F47E1B>Tap the tunnel, tree, or rock</color> to remove."},
}};

// Each pair is listed in both directions, which makes the tips swap back and forth. A key named
// here also needs an entry in MESSAGES.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> ALTERNATIONS{{
    {"Trees", "Trees1"},
    {"Trees1", "Trees"},
    {"Rocks", "Rocks1"},
    {"Rocks1", "Rocks"},
    {"PlacingTrack", "PlacingTrack1"},
    {"PlacingTrack1", "PlacingTrack"},
}};

}  // namespace

std::optional<std::string_view> BuilderMessageText(std::string_view key) {
    for (const BuilderMessage& message : MESSAGES) {
        if (message.key == key) {
            return message.text;
        }
    }
    return std::nullopt;
}

// Returns a key, not a text: "Trees" gives "Trees1" and that gives "Trees" again, while "Trees2"
// gives none.
std::optional<std::string_view> AlternateBuilderMessage(std::string_view key) {
    for (const auto& [from, to] : ALTERNATIONS) {
        if (from == key) {
            return to;
        }
    }
    return std::nullopt;
}

}  // namespace loopvard
