/*
 * Plays back a text script as input. Parse checks the whole script up front and turns it into
 * events ordered by frame; Poll then walks them with next_, which only moves forward, and applies
 * those that are due. Touch and mouse events go to the InputState, while quit, focus and pause go
 * to the current Engine. Object positions are looked up only when their event is played, so they
 * follow where the object is at that time.
 */
#include "engine/input/scripted/ScriptedInputBackend.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {

// The words are views into the line and last only as long as its text. Carriage returns count as
// blanks, so files with Windows line ends parse the same way.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Blanks at the end of a line leave an empty word here, which is dropped; callers may thus
        // read the first character of any word.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

template <class T>
bool Number(std::string_view word, T& out) {
    // The whole word has to be used up, so "12a" is refused rather than read as 12.
    auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

[[noreturn]] void Bad(size_t lineNumber, std::string_view line, const std::string& why) {
    throw std::invalid_argument("input script line " + std::to_string(lineNumber) + ": " + why +
                                ": '" + std::string(line) + "'");
}

// Reads "<x> <y>" or "@path" starting at words[at]; returns the words used.
size_t ReadPosition(const std::vector<std::string_view>& words, size_t at,
                    ScriptedInputBackend::Event& e, size_t lineNumber, std::string_view line) {
    // A lone "@" has no path and falls through to the number check, which rejects it.
    if (at < words.size() && words[at].size() > 1 && words[at][0] == '@') {
        e.objectPath = std::string(words[at].substr(1));
        return 1;
    }
    float x = 0;
    float y = 0;
    // The length is tested first, so neither word is read past the end. from_chars accepts "inf"
    // and "nan" as floats, hence the finite check.
    if (at + 1 >= words.size() || !Number(words[at], x) || !Number(words[at + 1], y) ||
        !std::isfinite(x) || !std::isfinite(y)) {
        Bad(lineNumber, line, "expected a pixel position 'x y' or '@Object/Path'");
    }
    e.position = Vector2(x, y);
    return 2;
}

}  // namespace

// Works through the text line by line, with `used` counting the words each event has consumed so
// that leftovers can be refused. For "7 touch down 0 100 200" it goes from 3 to 4 with the finger
// and to 6 with the position, matching the six words.
std::vector<ScriptedInputBackend::Event> ScriptedInputBackend::Parse(std::string_view text) {
    std::vector<Event> events;
    size_t lineNumber = 0;
    std::int64_t lastFrame = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; the text then becomes empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines count too, so the number in an error matches the one in an
        // editor.
        ++lineNumber;
        auto words = Split(line);
        // A comment must start its line: after an event, "#" is a leftover word and an error.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        Event e;
        if (!Number(words[0], e.frame) || e.frame < 1) {
            Bad(lineNumber, line, "a line starts with a frame number of 1 or more");
        }
        // Equal frames are fine and play in script order. Poll relies on the ordering, as it stops
        // at the first event that is not yet due.
        if (e.frame < lastFrame) {
            Bad(lineNumber, line, "frame numbers must not decrease");
        }
        lastFrame = e.frame;
        if (words.size() < 2) {
            Bad(lineNumber, line, "missing the device");
        }
        size_t used = 2;
        if (words[1] == "quit") {
            e.device = Device::Quit;
        } else if (words[1] == "focus-lost" || words[1] == "focus-gained") {
            e.device = words[1] == "focus-lost" ? Device::FocusLost : Device::FocusGained;
        } else if (words[1] == "pause" || words[1] == "resume") {
            e.device = words[1] == "pause" ? Device::Pause : Device::Resume;
        } else if (words[1] == "touch" || words[1] == "mouse") {
            e.device = words[1] == "touch" ? Device::Touch : Device::Mouse;
            if (words.size() < 3) {
                Bad(lineNumber, line, "missing the action");
            }
            std::string_view action = words[2];
            used = 3;
            // Comes before the general branch because a mouse move has no button number; that
            // branch would take x for the button. "3 mouse move 10 20" uses 3 + 2 = 5 words.
            if (action == "move" && e.device == Device::Mouse) {
                e.action = Action::Move;
                used += ReadPosition(words, used, e, lineNumber, line);
            } else if (action == "down" || action == "move" || action == "up" ||
                       (action == "cancel" && e.device == Device::Touch)) {
                e.action = action == "down"   ? Action::Down
                           : action == "move" ? Action::Move
                           : action == "up"   ? Action::Up
                                              : Action::Cancel;
                // Only negative numbers are refused here. A mouse button above 2 parses, but
                // InputState ignores it apart from the position.
                if (words.size() < 4 || !Number(words[3], e.id) || e.id < 0) {
                    Bad(lineNumber, line, "expected a finger or button number");
                }
                used = 4;
                if (e.action != Action::Cancel) {
                    used += ReadPosition(words, used, e, lineNumber, line);
                }
            } else {
                Bad(lineNumber, line, "unknown action '" + std::string(action) + "'");
            }
        } else {
            Bad(lineNumber, line, "unknown device '" + std::string(words[1]) + "'");
        }
        if (used != words.size()) {
            Bad(lineNumber, line, "unexpected words at the end");
        }
        events.push_back(std::move(e));
    }
    return events;
}

// The text can go when this returns, since events hold their own copies of the object paths.
ScriptedInputBackend ScriptedInputBackend::FromFile(const std::string& path) {
    auto text = Files::ReadAllText(path);
    if (!text) {
        throw std::invalid_argument("cannot read the input script '" + path + "'");
    }
    return ScriptedInputBackend(Parse(*text));
}

ScriptedInputBackend::ScriptedInputBackend(std::vector<Event> events)
    : events_(std::move(events)) {}

void ScriptedInputBackend::Poll(InputState& state, std::int64_t frame) {
    // Events from frames that were not polled are caught up here: with events at 3, 3 and 5,
    // polling frame 3 plays two and frame 4 none, while a first poll at frame 5 plays all three.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        // Moves on before the event is handled, so one that is skipped below is not tried again
        // next frame.
        const Event& e = events_[next_++];
        if (e.device == Device::Quit) {
            Engine::Current().RequestQuit();
            continue;
        }
        if (e.device == Device::FocusLost || e.device == Device::FocusGained) {
            Engine::Current().SendApplicationFocus(e.device == Device::FocusGained);
            continue;
        }
        if (e.device == Device::Pause || e.device == Device::Resume) {
            Engine::Current().SendApplicationPause(e.device == Device::Pause);
            continue;
        }
        Vector2 position = e.position;
        if (!e.objectPath.empty()) {
            // Stays empty when no resolver is set, so every "@" event is then logged and skipped,
            // while those with pixel positions still play.
            std::optional<Vector2> resolved;
            if (resolver_) {
                resolved = resolver_(e.objectPath);
            }
            if (!resolved) {
                Log::Error("Input script: cannot find the screen position of '" + e.objectPath +
                           "'; event skipped");
                continue;
            }
            position = *resolved;
        }
        if (e.device == Device::Mouse) {
            if (e.action == Action::Down) {
                state.MouseDown(e.id, position);
            } else if (e.action == Action::Up) {
                state.MouseUp(e.id, position);
            } else {
                // Parse gives a mouse only down, up and move. Events built by hand with another
                // action also end up here as a move.
                state.MouseMove(position);
            }
            continue;
        }
        switch (e.action) {
            case Action::Down:
                state.TouchDown(e.id, position);
                break;
            case Action::Move:
                state.TouchMove(e.id, position);
                break;
            case Action::Up:
                state.TouchUp(e.id, position);
                break;
            case Action::Cancel:
                state.TouchCancel(e.id);
                break;
            // Parse never leaves a touch without an action; an event built by hand that has none
            // does nothing.
            case Action::None:
                break;
        }
    }
}

}  // namespace engine
