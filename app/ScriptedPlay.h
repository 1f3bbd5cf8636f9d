#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/scripted/ScriptedInputBackend.h"
#include "engine/math/Vector2.h"

namespace loopvard {

// Scripted play by scene object. Beside the engine's touch and mouse lines an
// input script may hold gestures on objects of the running scene:
//
//   <frame> tap <Object/Path>          a touch released in the next frame
//   <frame> swipe-up <Object/Path>     a short upward drag that begins on it
//   <frame> swipe-down <Object/Path>
//   <frame> swipe-left [<Object/Path>] a sideways drag (camera turn), from the
//   <frame> swipe-right [<Object/Path>]  screen centre without a path
//   <frame> tap-ground X Z             a tap at the screen point of the
//                                      ground point (X, 0, Z)
//   <frame> video-close                the player closes the showing video
//
// A path names a root object and then children by name or by position
// ("Scene/Track/3" is child 3 of "Track"); a leading "@" is allowed. In place
// of a path, "piece N" names the level record's piece N (0 is the station):
// a crossing nests its lower piece under the upper one, so from there on
// "Scene/Track/N" is another piece. The object
// is found when its gesture is due: a UI element by its rectangle, a scene
// object through the main camera, at a point where a ray from the camera hits
// that object. Gestures use finger 0 and must not overlap.
class ScriptedPlayBackend : public engine::InputBackend {
public:
    enum class Gesture { Tap, SwipeUp, SwipeDown, SwipeLeft, SwipeRight, TapGround, VideoClose };
    struct GestureLine {
        std::int64_t frame = 0;
        Gesture gesture = Gesture::Tap;
        std::string objectPath;  // empty: the screen centre
        int recordPiece = -1;    // "piece N": the record's piece N, else -1
        engine::Vector2 ground;  // tap-ground: the point (X, Z)
    };

    // Throws std::invalid_argument naming the line for a malformed script.
    static std::unique_ptr<ScriptedPlayBackend> Parse(std::string_view text);
    static std::unique_ptr<ScriptedPlayBackend> FromFile(const std::string& path);

    ScriptedPlayBackend(std::vector<engine::ScriptedInputBackend::Event> events,
                        std::vector<GestureLine> gestures);

    void Poll(engine::InputState& state, std::int64_t frame) override;

private:
    struct Step {
        std::int64_t frame;
        engine::ScriptedInputBackend::Action action;
        engine::Vector2 position;
    };
    void StartGesture(const GestureLine& line, std::int64_t frame);

    engine::ScriptedInputBackend touches_;
    std::vector<GestureLine> gestures_;
    std::size_t nextGesture_ = 0;
    std::vector<Step> steps_;
};

// The screen point of the object at `path` (see above), or none when there is
// no such object or it is not in sight of the main camera.
std::optional<engine::Vector2> ResolveScenePoint(std::string_view path);
// The screen point of the ground point (x, 0, z), or none out of sight.
std::optional<engine::Vector2> ResolveGroundPoint(float x, float z);
// The same for the level record's piece `index` ("piece N" above).
std::optional<engine::Vector2> ResolveRecordPiecePoint(int index);

}  // namespace loopvard
