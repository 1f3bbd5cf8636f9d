/*
 * Supplies the pieces from which the menus are put together. The visible ones start from
 * AddUIRect, which makes a named rectangle under a parent, and then add their components and
 * return a pointer for further changes by the caller. Labels, pictures and bursts refuse touches,
 * so presses reach the button face they lie on. The last two functions make animation data
 * instead: a clip, and a controller that plays clips by trigger.
 */
#include "scenes/CanvasParts.h"

#include <utility>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UIParticleRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

namespace loopvard::scenes {

engine::GameObject* AddUIRect(const std::string& name, engine::Transform* parent,
                              engine::Vector2 at, engine::Vector2 size) {
    // Created with a RectTransform from the start, which the AsRect call below depends on.
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* rect = engine::AsRect(object->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return object;
}

void AnchorAt(engine::GameObject* object, engine::Vector2 anchorAndPivot) {
    auto* rect = engine::AsRect(object->transform());
    // The offset is read before the anchors and pivot change and written back afterwards, so the
    // same numbers now count from the new point. With (0, 1), an offset of (30, -40) means 30 in
    // from the left and 40 below the top.
    const engine::Vector2 at = rect->anchoredPosition();
    rect->SetAnchors(anchorAndPivot, anchorAndPivot);
    rect->SetPivot(anchorAndPivot);
    rect->SetAnchoredPosition(at);
}

engine::Text* AddLabel(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                       engine::Vector2 size, const std::string& text, int fontSize,
                       engine::Color color) {
    auto* label = AddUIRect(name, parent, at, size)->AddComponent<engine::Text>();
    label->text = text;
    label->font = engine::Font::Default(true);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // A label usually lies on a button, and would otherwise take the press meant for it.
    label->raycastTarget = false;
    return label;
}

engine::GameObject* AddPicture(const std::string& name, engine::Transform* parent,
                               engine::Vector2 at, engine::Vector2 size, const std::string& sprite,
                               engine::Color color) {
    engine::GameObject* object = AddUIRect(name, parent, at, size);
    auto* image = object->AddComponent<engine::Image>();
    // Three cases: the panel sprite is sliced so that its corners keep their shape at any size,
    // other sprites keep their proportions, and an empty name leaves a plain rectangle of the
    // given colour. A square sprite in a 900 by 150 rectangle is thus drawn 150 by 150.
    if (sprite == "RoundedPanel") {
        image->sprite = engine::SpriteLibrary::Get(sprite);
        image->type = engine::Image::Type::Sliced;
    } else if (!sprite.empty()) {
        image->sprite = engine::SpriteLibrary::Get(sprite);
        image->preserveAspect = true;
    }
    image->color = color;
    image->raycastTarget = false;
    return object;
}

engine::Button* AddCaptionButton(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 at, engine::Vector2 size,
                                 const std::string& caption, engine::Color face,
                                 std::function<void()> press) {
    engine::GameObject* object = AddUIRect(name, parent, at, size);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Get("RoundedPanel");
    image->type = engine::Image::Type::Sliced;
    image->color = face;
    auto* button = object->AddComponent<engine::Button>();
    // Null is allowed and adds no listener, for callers that bind their own. Calling an empty
    // std::function would throw.
    if (press) {
        button->onClick.AddListener(std::move(press));
    }
    AddLabel("Text", object->transform(), {0, 0}, size, caption, 56, INK);
    return button;
}

engine::ParticleSystem* AddUIBurst(const std::string& name, engine::Transform* parent,
                                   engine::Vector2 at, const std::string& sprite,
                                   engine::Color color, int count) {
    engine::GameObject* object = AddUIRect(name, parent, at, {10, 10});
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    // The component already exists before playOnAwake is switched off below, so it is stopped and
    // cleared first.
    particles->Stop(true);
    particles->main.playOnAwake = false;
    particles->main.loop = false;
    particles->main.duration = 0.2f;
    // Long enough for the wait before the flight and the flight itself.
    particles->main.startLifetime = 3.0f;
    // Without speed the particles stay where they appear, within 60 units of the centre, until
    // something else moves them.
    particles->main.startSpeed = 0.0f;
    particles->main.startSize = 48.0f;
    particles->main.startColor = color;
    particles->main.simulationSpace = engine::ParticleSystem::SimulationSpace::Local;
    // No steady stream: each play emits one burst of exactly count particles at time 0.
    particles->emission.rateOverTime = 0.0f;
    particles->emission.bursts = {{.time = 0.0f, .count = count}};
    particles->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    particles->shape.radius = 60.0f;
    auto* look = object->AddComponent<engine::UIParticleRenderer>();
    look->sprite = engine::SpriteLibrary::Get(sprite);
    look->raycastTarget = false;
    return particles;
}

// Takes both lists by value and moves them into the clip, so lists built in the call are not
// copied.
engine::AnimationClipPtr Clip(float seconds, std::vector<engine::AnimationTrack> tracks,
                              std::vector<engine::ClipEvent> events) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = seconds;
    clip->tracks = std::move(tracks);
    clip->events = std::move(events);
    return clip;
}

engine::AnimatorControllerPtr TriggeredStates(
    std::vector<std::pair<std::string, engine::AnimationClipPtr>> states) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (std::size_t i = 0; i < states.size(); ++i) {
        auto& [name, clip] = states[i];
        controller->states.push_back({name, clip});
        // The first state gets no trigger and no transition, so nothing built here leads back to
        // it. States A, B and C give three states but only the triggers B and C. Names should be
        // distinct, as a state and its trigger share one.
        if (i > 0) {
            controller->parameters.push_back(
                {name, engine::AnimatorControllerParameter::Type::Trigger});
            // The empty source name stands for any state, so a trigger works whichever state is
            // playing.
            controller->transitions.push_back(
                {"", name, {{engine::AnimatorCondition::Mode::If, name}}});
        }
    }
    return controller;
}

}  // namespace loopvard::scenes
