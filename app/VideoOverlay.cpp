/*
 * Keeps a full-screen cover in step with the rewarded video, asking the phone services every frame
 * whether one is showing. The first frame that finds a video builds the cover, each frame of the
 * video rewrites its countdown, and the first frame without one destroys it. The handle overlay_
 * is the only state carried between frames. The root is kept across scene loads, so FrameUpdate
 * has to take it down itself.
 */
#include "VideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/services/PhoneServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace loopvard {

namespace {

// Above every canvas of the game.
constexpr int OVERLAY_ORDER = 32000;

engine::GameObject* MakeOverlay() {
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("VideoOverlay");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->uiScaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = OVERLAY_ORDER;
    canvas->FitToScreen();
    engine::GameObject* cover =
        engine::GameObject::Create<engine::RectTransform>("Cover", root->transform());
    auto* rect = engine::AsRect(cover->transform());
    // Anchors in opposite corners with zero offsets stretch the cover over the whole canvas,
    // whatever the screen's shape.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    cover->AddComponent<engine::Image>()->color = {0, 0, 0, 0.92f};
    engine::GameObject* label =
        engine::GameObject::Create<engine::RectTransform>("Countdown", root->transform());
    engine::AsRect(label->transform())->SetSizeDelta({1000, 300});
    auto* text = label->AddComponent<engine::Text>();
    text->font = engine::Font::Default(true);
    text->fontSize = 72;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    engine::DontDestroyOnLoad(root);
    return root;
}

}  // namespace

void VideoOverlay::FrameUpdate() {
    engine::PhoneServices* services = engine::PhoneServices::Current();
    // Missing services count as no video, so past the early return `services` needs no further
    // null check.
    const bool showing = services != nullptr && services->rewardedVideo().IsShowing();
    if (!showing) {
        if (overlay_) {
            engine::Destroy(overlay_.get());
            overlay_ = engine::Handle<engine::GameObject>();
        }
        return;
    }
    if (!overlay_) {
        overlay_ = MakeOverlay();
    }
    // Rounded up, so the count stays at 1 until the time is used up: 4.2 seconds left reads 5, 0.3
    // reads 1.
    const int seconds = static_cast<int>(std::ceil(services->rewardedVideo().SecondsLeft()));
    if (auto* text = overlay_->GetComponentInChildren<engine::Text>(true)) {
        text->text = "VIDEO\nREWARD IN " + std::to_string(seconds);
    }
}

}  // namespace loopvard
