#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/math/Vector2.h"

namespace engine {

// Input read from a script, one event a line, keyed by frame number
// (Time::frameCount, the first frame is 1):
//
//   # comment; blank lines are ignored
//   <frame> touch down <finger> <x> <y>
//   <frame> touch move <finger> <x> <y>
//   <frame> touch up <finger> <x> <y>
//   <frame> touch cancel <finger>
//   <frame> mouse down <button> <x> <y>
//   <frame> mouse up <button> <x> <y>
//   <frame> mouse move <x> <y>
//   <frame> focus-lost
//   <frame> focus-gained
//   <frame> quit
//   <frame> pause
//   <frame> resume
//
// The focus lines tell the game it lost or regained the application focus,
// as leaving for a store page and coming back does.
// Positions are pixels, y up from the bottom left. In place of "<x> <y>" a
// position may be "@Path/To/Object": a scene object, turned into a pixel
// position by the point resolver when the event is due (an unresolved object
// logs an error and the event is skipped). "pause" and "resume" send the
// app's pause state, as a phone does when the app goes to the background and
// comes back. Frames must not decrease.
class ScriptedInputBackend : public InputBackend {
public:
    enum class Device { Touch, Mouse, Quit, FocusLost, FocusGained, Pause, Resume };
    enum class Action { Down, Move, Up, Cancel, None };
    struct Event {
        std::int64_t frame = 0;
        Device device = Device::Touch;
        Action action = Action::None;
        int id = 0;  // finger or button
        Vector2 position;
        std::string objectPath;  // set for "@path" positions
    };
    using PointResolver = std::function<std::optional<Vector2>(std::string_view path)>;

    // Throws std::invalid_argument naming the line for a malformed script.
    static std::vector<Event> Parse(std::string_view text);
    // Throws std::invalid_argument for an unreadable file or a malformed line.
    static ScriptedInputBackend FromFile(const std::string& path);

    explicit ScriptedInputBackend(std::vector<Event> events);

    void Poll(InputState& state, std::int64_t frame) override;
    void SetPointResolver(PointResolver resolver) { resolver_ = std::move(resolver); }
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
    PointResolver resolver_;
};

}  // namespace engine
