/*
 * Builds two parts of the builder's menu as object trees: the ride-complete panel and the top row
 * of buttons. Both entry functions hang new children under the transform they are given and use
 * the shared canvas helpers for rectangles, labels and pictures. The panel is built with an empty
 * banner text and hidden rows, so it shows no result until other code fills it in. The typed
 * buttons pass a string to a BuildTrackButton on their own object, while the creators button looks
 * up its services at the moment of the press.
 */
#include "scenes/BuilderRideMenu.h"

#include <string>

#include "builder/BuildTrackButton.h"
#include "builder/BuilderMenuManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "scenes/CanvasParts.h"
#include "scenes/StageClearMenu.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace loopvard::scenes {

namespace {

using engine::GameObject;

constexpr engine::Vector2 SCREEN{1080, 1920};
const engine::Color WHITE{1, 1, 1, 1};
const engine::Color SHADE{0.05f, 0.08f, 0.18f, 0.85f};
const engine::Color BAND_SHADE{0.05f, 0.08f, 0.18f, 0.6f};

void AddAchievements(engine::Transform* contents) {
    GameObject* container = AddUIRect("AchievementsContainer", contents, {0, -160}, {960, 460});
    // The rise puts this top edge a container's height above the safe area.
    engine::AsRect(container->transform())->SetPivot({0.5f, 1.0f});
    // With both expand flags off, the rows are not stretched to fill the 460 units of height; they
    // stack from the top with 12 units between them.
    auto* layout = container->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 12.0f;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    for (const char* name : {"0", "1", "2"}) {
        // The row has to exist before the lookup below, which uses its result directly, so the row
        // must contain "Background/Description" with a Text on it.
        AddAchievementRow(name, container->transform());
        // Builder goals run longer than puzzle ones: two lines of a smaller size.
        engine::Transform* description =
            container->transform()->Find(std::string(name) + "/Background/Description");
        description->gameObject()->GetComponent<engine::Text>()->fontSize = 30;
        auto* rect = engine::AsRect(description);
        // Two lines of size 30 need at least 60 units, and the height of 76 leaves some room for
        // line spacing.
        rect->SetSizeDelta({680, 76});
        rect->SetAnchoredPosition({0, 26});
    }
    GameObject* notice = AddPicture("MessageRow", container->transform(), {0, 0}, {960, 140},
                                    "RoundedPanel", PANEL_COLOR);
    AddLabel("Text", notice->transform(), {0, 0}, {940, 130}, "EVERY BUILDER GOAL REACHED!", 44,
             WHITE);
    // Runs after the last child is added, so the notice is hidden along with the rows. Whoever
    // shows the menu has to activate what applies.
    for (engine::Transform* child : container->transform()->children()) {
        child->gameObject()->SetActive(false);
    }
}

constexpr engine::Vector2 TOP_BUTTON{230, 170};
const engine::Color RIDE_FACE{0.85f, 0.25f, 0.2f, 1};
const engine::Color TOP_FACE{0.13f, 0.45f, 0.7f, 1};

// Makes the face and the button but no caption and no listener; callers add those. Unlike
// AddPicture it leaves the image's raycastTarget alone, so the face can take the press.
engine::Button* AddFacedButton(const std::string& name, engine::Transform* parent,
                               engine::Vector2 at, engine::Color face) {
    GameObject* object = AddUIRect(name, parent, at, TOP_BUTTON);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Get("RoundedPanel");
    image->type = engine::Image::Type::Sliced;
    image->color = face;
    return object->AddComponent<engine::Button>();
}

// A builder HUD button whose press hands its type to the track placer.
engine::Button* AddTypedButton(const std::string& name, engine::Transform* parent,
                               engine::Vector2 at, engine::Color face, const std::string& type) {
    engine::Button* button = AddFacedButton(name, parent, at, face);
    // The listener holds a handle and tests it, so a press does nothing once the component is
    // gone. The type is captured by value because the parameter is a reference that ends with this
    // call.
    engine::Handle<BuildTrackButton> handler =
        button->gameObject()->AddComponent<BuildTrackButton>();
    button->onClick.AddListener([handler, type] {
        if (handler) {
            handler->BuildTrackButtonPress(type);
        }
    });
    return button;
}

void AddRideButton(engine::Transform* container, BuilderMenuManager& menu) {
    engine::Button* ride =
        AddTypedButton("LaunchCoasterButton", container, {-125, 0}, RIDE_FACE, "Ride");
    engine::Transform* at = ride->transform();
    AddLabel("ButtonDescription", at, {0, -50}, {220, 60}, "RIDE!", 44, WHITE);
    GameObject* icon = AddPicture("Icon", at, {10, 11.1f}, {220, 220}, "Play", WHITE);
    // Scales the 220 unit picture to 220 * 0.45 = 99 units a side, which fits the button's height
    // of 170 above the caption.
    icon->transform()->SetLocalScale({0.45f, 0.45f, 1});
    // The picture starts with "Play"; the menu is given both sprites because this one button
    // serves for riding and for stopping.
    menu.playCoasterIcon = engine::SpriteLibrary::Get("Play");
    menu.stopCoasterIcon = engine::SpriteLibrary::Get("Square");
}

}  // namespace

void AddBuilderTopButtons(engine::Transform* builderMenu) {
    GameObject* upperRight =
        AddUIRect("UpperRightButtonContainer", builderMenu, {-30, -40}, {500, 170});
    // Offsets now count from the top right corner. Inside the 500 wide container the buttons at
    // -125 and 125 are 230 wide, so they span -240 to -10 and 10 to 240, with 20 units between
    // them.
    AnchorAt(upperRight, {1, 1});
    // The component is dereferenced just below, so the builder menu must already carry a
    // BuilderMenuManager when this is called.
    auto* menu = builderMenu->gameObject()->GetComponent<BuilderMenuManager>();
    AddRideButton(upperRight->transform(), *menu);
    engine::Button* camera =
        AddTypedButton("CameraButton", upperRight->transform(), {125, 0}, TOP_FACE, "Camera");
    AddLabel("Text", camera->transform(), {0, 0}, TOP_BUTTON, "VIEW", 44, WHITE);

    GameObject* upperLeft =
        AddUIRect("UpperLeftButtonContainer", builderMenu, {30, -40}, {500, 170});
    AnchorAt(upperLeft, {0, 1});
    engine::Button* save =
        AddTypedButton("SaveButton", upperLeft->transform(), {-125, 0}, TOP_FACE, "OpenSaveMenu");
    AddLabel("Text", save->transform(), {0, 0}, TOP_BUTTON, "SAVE", 44, WHITE);
    engine::Button* creators =
        AddFacedButton("CreatorsPlaceButton", upperLeft->transform(), {125, 0}, TOP_FACE);
    AddLabel("Text", creators->transform(), {0, 0}, TOP_BUTTON, "MENU", 44, WHITE);
    // Captures nothing and finds each service again on every press. The three checks are
    // independent, so a missing audio or vibration manager does not stop the message from opening.
    creators->onClick.AddListener([] {
        if (auto* audio = FindInRoot<AudioManager>("Audio")) {
            audio->PlayButtonClick();
        }
        if (auto* haptics = FindInRoot<VibrationManager>("RuntimeScripts")) {
            haptics->ButtonVibratePress();
        }
        if (auto* box = FindInRoot<MessageMenuManager>("Canvas")) {
            box->ShowMessage("CreatorsPlaceSaveMenu");
        }
    });
}

// Background and contents start 2400 units below the centre. The background's top edge is then at
// -2400 + 960 = -1440, past the lower screen edge at -960, so both wait out of view until they are
// moved up.
void AddBuilderRideMenu(engine::Transform* builderMenu) {
    GameObject* menu = AddUIRect("CoasterRideMenu", builderMenu, {0, 0}, SCREEN);
    GameObject* background =
        AddPicture("Background", menu->transform(), {0, -2400}, SCREEN, "", SHADE);
    GameObject* band =
        AddPicture("Band", background->transform(), {0, 480}, {1080, 480}, "", BAND_SHADE);
    // With its top edge as pivot at 480 above the background's top, the 480 high band ends exactly
    // where the background begins and moves along with it as its child.
    AnchorAt(band, {0.5f, 1.0f});

    GameObject* contents =
        AddUIRect("CoasterRideMenuContents", menu->transform(), {0, -2400}, {1080, 1200});
    GameObject* burst = AddUIRect("BurstImage", contents->transform(), {0, 180}, {480, 480});
    AddPicture("Burst", burst->transform(), {0, 0}, {480, 480}, "Burst", {1, 0.9f, 0.5f, 0.4f});
    GameObject* bannerBox =
        AddUIRect("ClearBannerContainer", contents->transform(), {0, 180}, {900, 150});
    AddPicture("BannerPanel", bannerBox->transform(), {0, 0}, {900, 150}, "RoundedPanel", GOLD);
    AddLabel("ClearBanner", bannerBox->transform(), {0, 0}, {880, 140}, "", 72, INK);
    AddAchievements(contents->transform());
}

}  // namespace loopvard::scenes
