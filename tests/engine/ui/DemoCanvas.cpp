/*
 * Builds a small canvas scene and reports where its parts ended up on screen and in which colours,
 * so a caller can check pixels against it. Objects are created from back to front, then one layout
 * pass gives them their sizes, the scroll view is turned to its second page, and only then are the
 * rectangles read. The screen size must be set beforehand, because the scale and the measured
 * places depend on it.
 */
#include "DemoCanvas.h"

#include <algorithm>
#include <string>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

namespace engine::test {

namespace {
// Corner 0 is the lower left and corner 2 the upper right, which describe the whole rectangle as
// long as it isn't rotated.
Rect ScreenRect(const RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}
}  // namespace

DemoCanvasLayout BuildDemoCanvas() {
    DemoCanvasLayout out;
    out.backgroundColor = Color(0.1f, 0.2f, 0.4f);
    out.panelColor = Color(1.0f, 0.5f, 0.0f);
    out.buttonColor = Color(0.0f, 0.8f, 0.2f);
    out.shownPageColor = Color(1.0f, 0.0f, 1.0f);

    Canvas* canvas = MakeCanvas("Canvas");
    canvas->uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    canvas->FitToScreen();

    Image* background = MakeImage("Background", canvas->transform(), {0, 0}, {0, 0});
    // With the anchors on opposite corners, the size of 0 means no difference from the parent, so
    // the image fills the canvas.
    background->rectTransform()->SetAnchors({0, 0}, {1, 1});
    background->color = out.backgroundColor;

    Image* panel = MakeImage("Panel", canvas->transform(), {0, 200}, {800, 900});
    panel->sprite = SpriteLibrary::Get("RoundedPanel");
    panel->type = Image::Type::Sliced;
    panel->color = out.panelColor;

    auto* titleRect = MakeRect("Title", panel->transform(), {0, 330}, {700, 160});
    Text* title = titleRect->gameObject()->AddComponent<Text>();
    title->text = "Level <color=#FFFF00>12</color>";
    title->fontSize = 100;
    title->alignment = TextAnchor::MiddleCenter;

    Image* button = MakeImage("PlayButton", panel->transform(), {0, 120}, {400, 140});
    button->sprite = SpriteLibrary::Get("RoundedPanel");
    button->type = Image::Type::Sliced;
    button->color = out.buttonColor;
    button->gameObject()->AddComponent<Button>();
    auto* label = MakeRect("Label", button->transform(), {0, 0}, {400, 140});
    Text* labelText = label->gameObject()->AddComponent<Text>();
    labelText->text = "PLAY";
    labelText->fontSize = 70;
    labelText->alignment = TextAnchor::MiddleCenter;
    // Keeps the label from catching presses meant for the button image beneath it.
    labelText->raycastTarget = false;

    // The view is exactly one page in size, and its mask cuts off the neighbouring pages.
    auto* view = MakeRect("ScrollParent", panel->transform(), {0, -220}, {600, 300});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    auto* content = MakeRect("LevelSelectionContainer", view, {0, 0}, {0, 300});
    // Anchor and pivot sit at the left middle, so the strip grows to the right from the view's
    // left edge when the fitter widens it from 0.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    const Color pages[] = {Color(1, 1, 1), out.shownPageColor, Color(0, 1, 1)};
    for (int i = 0; i < 3; ++i) {
        Image* page = MakeImage("Page" + std::to_string(i), content, {0, 0}, {600, 300});
        page->color = pages[i];
    }
    scroll->content = content;
    // The strip has no width until this layout pass, so a scroll position set earlier would have
    // nothing to work on.
    UpdateAllCanvases();
    // Three pages of 600 make 1800, of which 1200 lies outside the view. Half of that moves the
    // strip by 600, one whole page.
    scroll->SetHorizontalNormalizedPosition(0.5f);

    out.panel = ScreenRect(*panel->rectTransform());
    // The sprite's border is in canvas units; the scale turns it into pixels.
    out.panelBorder = panel->sprite->borderLeft * canvas->scaleFactor();
    out.title = ScreenRect(*titleRect);
    out.button = ScreenRect(*button->rectTransform());
    out.scrollView = ScreenRect(*view);
    const Rect v = out.scrollView;
    // The third page lies directly right of the view after the scroll, so without the mask its
    // colour would appear here.
    out.hiddenPageRight = Rect(v.xMax(), v.y, v.width, v.height);
    return out;
}

}  // namespace engine::test
