#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class ParticleSystem;
class Text;
}  // namespace engine

// Building blocks of the level canvas's menus.
namespace loopvard::scenes {

inline const engine::Color PANEL_COLOR{0.12f, 0.16f, 0.3f, 0.92f};
inline const engine::Color GOLD{0.98f, 0.71f, 0.16f, 1.0f};
inline const engine::Color INK{0.16f, 0.12f, 0.08f, 1.0f};

// A rectangle under `parent`, centred on its parent's centre unless anchored otherwise.
engine::GameObject* AddUIRect(const std::string& name, engine::Transform* parent,
                              engine::Vector2 at, engine::Vector2 size);
// Anchors a rectangle and its pivot at the same point of its parent ((0.5, 1) top centre).
void AnchorAt(engine::GameObject* object, engine::Vector2 anchorAndPivot);
engine::Text* AddLabel(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                       engine::Vector2 size, const std::string& text, int fontSize,
                       engine::Color color);
// An image of a sprite of the sprite library ("" for a plain rectangle); no touches.
engine::GameObject* AddPicture(const std::string& name, engine::Transform* parent,
                               engine::Vector2 at, engine::Vector2 size, const std::string& sprite,
                               engine::Color color);
// A button with a rounded face and a caption.
engine::Button* AddCaptionButton(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 at, engine::Vector2 size,
                                 const std::string& caption, engine::Color face,
                                 std::function<void()> press);
// A burst of UI particles drawn with a sprite of the sprite library; still
// until played, and long-lived enough to fly to a HUD counter.
engine::ParticleSystem* AddUIBurst(const std::string& name, engine::Transform* parent,
                                   engine::Vector2 at, const std::string& sprite,
                                   engine::Color color, int count);

// One clip of `seconds` with the given tracks (and events).
engine::AnimationClipPtr Clip(float seconds, std::vector<engine::AnimationTrack> tracks,
                              std::vector<engine::ClipEvent> events = {});
// A controller whose states are entered by the triggers of the same names
// from any state; the first state is the rest state.
engine::AnimatorControllerPtr TriggeredStates(
    std::vector<std::pair<std::string, engine::AnimationClipPtr>> states);

}  // namespace loopvard::scenes
