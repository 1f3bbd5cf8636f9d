/*
 * Plays an input script that mixes plain touch lines with named gestures. Parse sorts the lines:
 * gestures are kept here, and the rest goes to the engine's scripted backend. On each Poll the
 * plain touches run first, then gestures that are due are turned into timed Down, Move and Up
 * steps, and finally the steps due this frame are sent. Targets are resolved to screen points only
 * when a gesture starts, so the result depends on the scene and camera at that frame.
 */
#include "ScriptedPlay.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputState.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/PhoneServices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace loopvard {

namespace {

using Action = engine::ScriptedInputBackend::Action;
using engine::Vector2;
using engine::Vector3;

// Gesture sizes in density-independent pixels: well past the touch input's
// 16 dp threshold, and sideways steps fast enough to flick the camera.
constexpr float VERTICAL_SWIPE_DP = 48.0f;
// Twelve steps of 15 dp make 180 dp in all; at 320 dpi that is 30 pixels a frame and 360 in total.
constexpr float SIDEWAYS_STEP_DP = 15.0f;
constexpr int SIDEWAYS_STEPS = 12;

// The words are views into the line, valid only while the script text lives. A carriage return
// counts as a blank, so Windows line endings do not stick to the last word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Trailing blanks leave start at the end of the line, which must not add an empty word.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// An empty result tells Parse to hand the line to the engine's parser, so a misspelt gesture is
// not reported here.
std::optional<ScriptedPlayBackend::Gesture> GestureNamed(std::string_view word) {
    using G = ScriptedPlayBackend::Gesture;
    if (word == "tap")
        return G::Tap;
    if (word == "swipe-up")
        return G::SwipeUp;
    if (word == "swipe-down")
        return G::SwipeDown;
    if (word == "swipe-left")
        return G::SwipeLeft;
    if (word == "swipe-right")
        return G::SwipeRight;
    if (word == "tap-ground")
        return G::TapGround;
    if (word == "video-close")
        return G::VideoClose;
    return std::nullopt;
}

// Sideways swipes may leave the object out and then start at the screen's centre. A ground tap has
// its own check in Parse, and closing a video touches nothing.
bool NeedsObject(ScriptedPlayBackend::Gesture g) {
    using G = ScriptedPlayBackend::Gesture;
    return g == G::Tap || g == G::SwipeUp || g == G::SwipeDown;
}

// Never returns, so the checks in Parse can go on after a call without an else.
[[noreturn]] void Bad(std::size_t lineNumber, std::string_view line, const std::string& why) {
    throw std::invalid_argument("input script line " + std::to_string(lineNumber) + ": " + why +
                                ": '" + std::string(line) + "'");
}

// One dp is one pixel at 160 dpi, which is also assumed when the screen reports no density. At 320
// dpi, 48 dp become 96 pixels.
float Dp(float dp) {
    const float dpi = engine::Screen::dpi() > 0.0f ? engine::Screen::dpi() : 160.0f;
    return dp * dpi / 160.0f;
}

// Pieces are made in the level record's order, the station first; a crossing
// later moves its lower piece under the upper one, out of "Track"'s children.
engine::GameObject* FindRecordPiece(int index) {
    engine::GameObject* track = engine::GameObject::FindByPath("Scene/Track");
    if (track == nullptr || index < 0) {
        return nullptr;
    }
    std::vector<engine::GameObject*> pieces;
    // Searches the whole subtree of each child, because a crossing's lower piece sits below
    // another piece. Objects about to be destroyed are left out, as they would shift the index.
    for (engine::Transform* child : track->transform()->children()) {
        for (engine::Transform* t : child->GetComponentsInChildren<engine::Transform>(true)) {
            engine::GameObject* object = t->gameObject();
            if (!object->destroyPending() &&
                object->name().find("TrackContainer") != std::string::npos) {
                pieces.push_back(object);
            }
        }
    }
    // Hierarchy order no longer matches the record once a piece has moved. Sorting by instance ID
    // restores the order of creation, provided IDs rise as objects are made.
    std::sort(pieces.begin(), pieces.end(),
              [](const auto* a, const auto* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return static_cast<std::size_t>(index) < pieces.size() ? pieces[index] : nullptr;
}

// The walk starts at t itself, so an object lies within itself; a null t gives false.
bool IsWithin(const engine::Transform* t, const engine::Transform* ancestor) {
    for (; t != nullptr; t = t->parent()) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

// A point behind the camera can still project to x and y inside the screen, so z must be positive.
// The far edges are excluded: a width of 540 accepts x below 540.
bool OnScreen(Vector3 s) {
    return s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f &&
           s.x < static_cast<float>(engine::Screen::width()) &&
           s.y < static_cast<float>(engine::Screen::height());
}

// A point of the screen where a ray from the main camera meets `object`.
std::optional<Vector2> ResolveObjectPoint(const engine::GameObject& object) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    Vector3 anchor = object.transform()->position();
    // A child of this name overrides the object's own position as the place to aim for.
    if (engine::Transform* touchPoint = object.transform()->Find("TrackTouchPoint")) {
        anchor = touchPoint->position();
    }
    // The anchor first, then points around it, until a ray from the camera
    // meets the object itself rather than something in front of it.
    constexpr float offsets[] = {0.0f, -0.4f, 0.4f, -0.8f, 0.8f};
    // Tries up to 25 points on a level grid reaching 0.8 units each way. Both loops start at 0, so
    // the anchor itself is tested first.
    for (float dz : offsets) {
        for (float dx : offsets) {
            const Vector3 screen = camera->WorldToScreenPoint(anchor + Vector3(dx, 0.0f, dz));
            if (!OnScreen(screen)) {
                continue;
            }
            engine::RaycastHit hit;
            // The ray goes through the very screen point the gesture would press, and hitting a
            // child of the object counts too.
            if (engine::Physics::Raycast(*camera, Vector3(screen.x, screen.y, 0.0f), hit) &&
                IsWithin(hit.transform(), object.transform())) {
                return Vector2(screen.x, screen.y);
            }
        }
    }
    // No ray met the object, so its anchor is used if it is on screen. A returned point therefore
    // does not prove that the object is what lies under it.
    const Vector3 screen = camera->WorldToScreenPoint(anchor);
    if (!OnScreen(screen)) {
        return std::nullopt;
    }
    return Vector2(screen.x, screen.y);
}

}  // namespace

// Only a scene object without a rect is aimed at through the camera. UI elements, and paths that
// find no object, go to the UI resolver.
std::optional<Vector2> ResolveScenePoint(std::string_view path) {
    engine::GameObject* object = engine::GameObject::FindByPath(path);
    if (object == nullptr || engine::AsRect(object->transform()) != nullptr) {
        return engine::ResolveUIPoint(path);
    }
    return ResolveObjectPoint(*object);
}

// Projects a point at height 0 and does not test whether something stands in front of it.
std::optional<Vector2> ResolveGroundPoint(float x, float z) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vector3 screen = camera->WorldToScreenPoint(Vector3(x, 0.0f, z));
    if (!OnScreen(screen)) {
        return std::nullopt;
    }
    return Vector2(screen.x, screen.y);
}

// The piece is looked up anew on each call, since pieces can be moved or destroyed between
// gestures.
std::optional<Vector2> ResolveRecordPiecePoint(int index) {
    engine::GameObject* piece = FindRecordPiece(index);
    if (piece == nullptr) {
        return std::nullopt;
    }
    return ResolveObjectPoint(*piece);
}

// Throws std::invalid_argument for a bad gesture line. Touch lines are parsed after the loop, so
// gesture errors are reported first.
std::unique_ptr<ScriptedPlayBackend> ScriptedPlayBackend::Parse(std::string_view text) {
    std::string touchLines;
    std::vector<GestureLine> gestures;
    std::size_t lineNumber = 0;
    std::int64_t lastFrame = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline leaves end at npos; text is then emptied and the loop
        // ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        const auto words = Words(line);
        // The second word decides, as in "30 swipe-left". Shorter lines, blank ones included, go
        // to the engine's parser.
        const auto gesture = words.size() >= 2 ? GestureNamed(words[1]) : std::nullopt;
        if (!gesture) {
            touchLines.append(line).append("\n");
            continue;
        }
        // Keeps the engine's line numbers in its messages.
        touchLines.append("#\n");
        GestureLine g;
        g.gesture = *gesture;
        const auto result =
            std::from_chars(words[0].data(), words[0].data() + words[0].size(), g.frame);
        // The number must fill the whole word, so "12a" is refused, as is frame 0.
        if (result.ec != std::errc() || result.ptr != words[0].data() + words[0].size() ||
            g.frame < 1) {
            Bad(lineNumber, line, "a line starts with a frame number of 1 or more");
        }
        // Poll walks the list with a single index and stops at the first future gesture, so an
        // earlier frame listed later would start late. Equal frames are allowed.
        if (g.frame < lastFrame) {
            Bad(lineNumber, line, "gesture frames must not decrease");
        }
        lastFrame = g.frame;
        if (g.gesture == Gesture::VideoClose && words.size() > 2) {
            Bad(lineNumber, line, "unexpected words at the end");
        }
        if (g.gesture == Gesture::TapGround) {
            float xz[2] = {0.0f, 0.0f};
            for (std::size_t i = 0; i < 2; ++i) {
                // A wrong word count yields an empty number, so one check covers missing, extra
                // and malformed values.
                const std::string_view number =
                    words.size() == 4 ? words[2 + i] : std::string_view();
                const auto parsed =
                    std::from_chars(number.data(), number.data() + number.size(), xz[i]);
                if (number.empty() || parsed.ec != std::errc() ||
                    parsed.ptr != number.data() + number.size()) {
                    Bad(lineNumber, line, "'tap-ground' needs the ground point's X and Z");
                }
            }
            // The vector's y holds the world's Z.
            g.ground = Vector2(xz[0], xz[1]);
        } else if (words.size() >= 3 && words[2] == "piece") {
            const std::string_view number = words.size() == 4 ? words[3] : std::string_view();
            const auto parsed =
                std::from_chars(number.data(), number.data() + number.size(), g.recordPiece);
            if (number.empty() || parsed.ec != std::errc() ||
                parsed.ptr != number.data() + number.size() || g.recordPiece < 0) {
                Bad(lineNumber, line, "'piece' needs the record's piece number, 0 or more");
            }
            // This text is not looked up as a path. It keeps objectPath from being empty, which
            // would mean the screen's centre, and names the target in the log.
            g.objectPath = "piece " + std::string(number);
        } else if (words.size() > 3) {
            Bad(lineNumber, line, "unexpected words at the end");
        } else if (words.size() == 3) {
            std::string_view path = words[2];
            // The @ is optional for gestures. It also lets "@piece" name an object called piece,
            // since the bare word is taken as the keyword above.
            if (path.starts_with('@')) {
                path.remove_prefix(1);
            }
            g.objectPath = std::string(path);
        }
        // Words 2 and 3 exist here, because the ground branch above throws unless there are
        // exactly four words.
        if (g.gesture == Gesture::TapGround) {
            g.objectPath = "ground " + std::string(words[2]) + " " + std::string(words[3]);
        } else if (g.objectPath.empty() && NeedsObject(g.gesture)) {
            Bad(lineNumber, line, "this gesture needs an object path");
        }
        gestures.push_back(std::move(g));
    }
    return std::make_unique<ScriptedPlayBackend>(engine::ScriptedInputBackend::Parse(touchLines),
                                                 std::move(gestures));
}

std::unique_ptr<ScriptedPlayBackend> ScriptedPlayBackend::FromFile(const std::string& path) {
    // quietly: the reason goes into the one message the user sees
    std::string error;
    const auto bytes = engine::Files::ReadAllBytesQuietly(path, error);
    if (!bytes) {
        throw std::invalid_argument("cannot read the input script '" + path + "': " + error);
    }
    return Parse(std::string(bytes->begin(), bytes->end()));
}

ScriptedPlayBackend::ScriptedPlayBackend(std::vector<engine::ScriptedInputBackend::Event> events,
                                         std::vector<GestureLine> gestures)
    : touches_(std::move(events)), gestures_(std::move(gestures)) {
    // Lets plain touch lines name scene objects through the same lookup that gestures use.
    touches_.SetPointResolver(ResolveScenePoint);
}

// Steps are timed from the frame the gesture really starts on, not from the one written in the
// script.
void ScriptedPlayBackend::StartGesture(const GestureLine& line, std::int64_t frame) {
    // Acts on the video service at once and queues no touch steps.
    if (line.gesture == Gesture::VideoClose) {
        if (engine::PhoneServices* services = engine::PhoneServices::Current()) {
            services->rewardedVideo().Close();
        }
        return;
    }
    std::optional<Vector2> start;
    // The empty path must be tested first, then the two special targets, whose objectPath is only
    // a label and would fail as a path.
    if (line.objectPath.empty()) {
        start = Vector2(static_cast<float>(engine::Screen::width()) / 2.0f,
                        static_cast<float>(engine::Screen::height()) / 2.0f);
    } else if (line.gesture == Gesture::TapGround) {
        start = ResolveGroundPoint(line.ground.x, line.ground.y);
    } else if (line.recordPiece >= 0) {
        start = ResolveRecordPiecePoint(line.recordPiece);
    } else {
        start = ResolveScenePoint(line.objectPath);
    }
    // A target that cannot be found costs only this gesture; the script goes on.
    if (!start) {
        engine::Log::Error("Input script: cannot find the screen position of '" + line.objectPath +
                           "'; gesture skipped");
        return;
    }
    const Vector2 p = *start;
    // Poll sends due steps after starting gestures, so this Down goes out in the same call, and a
    // tap's Up follows one frame later.
    steps_.push_back({frame, Action::Down, p});
    switch (line.gesture) {
        case Gesture::Tap:
        case Gesture::TapGround:
            steps_.push_back({frame + 1, Action::Up, p});
            break;
        case Gesture::SwipeUp:
        case Gesture::SwipeDown: {
            // Screen y grows upwards, so an upward swipe adds to it.
            const float dy =
                Dp(VERTICAL_SWIPE_DP) * (line.gesture == Gesture::SwipeUp ? 1.0f : -1.0f);
            steps_.push_back({frame + 1, Action::Move, p + Vector2(0.0f, dy)});
            steps_.push_back({frame + 2, Action::Up, p + Vector2(0.0f, dy)});
            break;
        }
        case Gesture::SwipeLeft:
        case Gesture::SwipeRight: {
            const float dx =
                Dp(SIDEWAYS_STEP_DP) * (line.gesture == Gesture::SwipeRight ? 1.0f : -1.0f);
            // Moves fall on the 12 frames after the Down and the Up on the 13th, at the last
            // Move's position: a swipe begun on frame 100 is released on 113. Leave those frames
            // free in a script, as the next gesture uses the same touch.
            for (int i = 1; i <= SIDEWAYS_STEPS; ++i) {
                steps_.push_back(
                    {frame + i, Action::Move, p + Vector2(dx * static_cast<float>(i), 0.0f)});
            }
            steps_.push_back({frame + SIDEWAYS_STEPS + 1, Action::Up,
                              p + Vector2(dx * static_cast<float>(SIDEWAYS_STEPS), 0.0f)});
            break;
        }
        case Gesture::VideoClose:
            break;
    }
}

void ScriptedPlayBackend::Poll(engine::InputState& state, std::int64_t frame) {
    touches_.Poll(state, frame);
    // Catches up on gestures whose frame has already passed, and starts several in one call when
    // they share a frame.
    while (nextGesture_ < gestures_.size() && gestures_[nextGesture_].frame <= frame) {
        StartGesture(gestures_[nextGesture_++], frame);
    }
    // Sends the due steps and moves the future ones to the front in their old order. kept never
    // runs ahead of the step being read, so no unread step is overwritten.
    std::size_t kept = 0;
    for (const Step& step : steps_) {
        if (step.frame > frame) {
            steps_[kept++] = step;
            continue;
        }
        switch (step.action) {
            case Action::Down:
                state.TouchDown(0, step.position);
                break;
            case Action::Move:
                state.TouchMove(0, step.position);
                break;
            case Action::Up:
                state.TouchUp(0, step.position);
                break;
            default:
                break;
        }
    }
    // Cuts off what lies behind the kept steps; when none was due, this removes nothing.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(kept), steps_.end());
}

}  // namespace loopvard
