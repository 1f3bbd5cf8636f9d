/*
 * Puts the main menu together in code: camera, audio, loading screen, the main canvas with world
 * choice and level pages, the script objects and the side canvases. Small helpers build one part
 * each under the transform they are given, and presses are bound to a component on the button's
 * own object. Order matters twice: the loading screen needs the mixer of the audio object made
 * before it, and on a canvas later children are drawn over earlier ones. The level faces, dot
 * sprites and font materials are made once and shared between the panels and the menu manager.
 */
#include "scenes/MainMenuScene.h"

#include <memory>
#include <string>

#include "builder/BuilderAchievements.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "menus/DifficultyButton.h"
#include "menus/HomeButton.h"
#include "menus/MainMenuManager.h"
#include "menus/WorldSelectButton.h"
#include "scenes/BuilderSaveLoadCanvas.h"
#include "scenes/CanvasParts.h"
#include "scenes/LevelPagesContent.h"
#include "scenes/LoadingScreen.h"
#include "scenes/MenuSprites.h"
#include "scenes/MessageBox.h"
#include "scenes/SettingsCanvas.h"
#include "scenes/ShopScreens.h"
#include "services/AudioManager.h"
#include "services/SceneAudio.h"
#include "services/VibrationManager.h"
#include "state/LoadGame.h"

namespace loopvard::scenes {

namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 REFERENCE_SCREEN{1080.0f, 1920.0f};
// The background pictures' width follows the camera's size (x 200): at 7.4
// the widest picture (1473) still covers the screen's width.
constexpr float MENU_ORTHOGRAPHIC_SIZE = 7.4f;
// Three of these with two gaps of 24 take 3 * 300 + 2 * 24 = 948, which fits the reference width
// of 1080.
constexpr Vector2 WORLD_BUTTON_SIZE{300.0f, 640.0f};
constexpr float TOP_BAR_HEIGHT = 230.0f;
constexpr Vector2 HOME_BUTTON_SIZE{170.0f, 170.0f};
// Leaves (170 - 130) / 2 = 20 clear on each side of the face within its cell.
constexpr Vector2 HOME_FACE_SIZE{130.0f, 130.0f};
// Home, centre and spacer together take 170 + 640 + 170 = 980 of the bar's 1080.
constexpr Vector2 CENTER_SIZE{640.0f, 230.0f};
// Three tabs with two gaps of 20 fill 3 * 200 + 2 * 20 = 640, exactly the width of the centre. A
// wider tab or a fourth one needs a wider centre as well.
constexpr Vector2 TAB_SIZE{200.0f, 88.0f};

const Color MENU_SKY{0.44f, 0.74f, 0.93f, 1.0f};
const Color MENU_HILLS{0.42f, 0.72f, 0.36f, 1.0f};
const Color BAR_COLOR{0.12f, 0.16f, 0.3f, 0.96f};
const Color WHITE{1, 1, 1, 1};
const Color TAB_FACE{0.2f, 0.26f, 0.44f, 1.0f};

// What differs between the world buttons: the object's name, the caption with its line break, the
// library sprite of the icon and the colour of the face.
struct WorldButtonLook {
    const char* name;
    const char* label;
    const char* icon;
    Color face;
};
// The order here is the order in the row, and the first entry is the one that gets the sway
// animator.
constexpr WorldButtonLook WORLD_BUTTONS[] = {
    {"SeasideParkButton", "SEASIDE\nPARK", "Star", {0.22f, 0.6f, 0.86f, 1.0f}},
    {"PiratesCoveButton", "PIRATE\nCOVE", "Burst", {0.8f, 0.42f, 0.2f, 1.0f}},
    {"CreatorsPlaceButton", "CREATORS\nPLACE", "Gear", {0.5f, 0.36f, 0.78f, 1.0f}},
};

// Gives a child that fills its parent: the anchors span the parent and the size adds nothing to
// it.
GameObject* AddStretched(const std::string& name, engine::Transform* parent) {
    GameObject* object = AddUIRect(name, parent, {0, 0}, {0, 0});
    engine::AsRect(object->transform())->SetAnchors({0, 0}, {1, 1});
    return object;
}

// Gives a root the scaling shared by the canvases of this scene: layouts are drawn for 1080 x
// 1920, with width and height weighing the same when the screen has another shape. A higher
// `sortingOrder` lies further in front.
engine::Canvas* AddCanvas(GameObject* root, int sortingOrder) {
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->uiScaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = REFERENCE_SCREEN;
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// Connects a button to a method without arguments on `component`. The listener holds a handle and
// tests it at the press instead of keeping the bare pointer, so a press that comes after the
// component is gone does nothing.
template <class T, class Press>
void Bind(engine::Button* button, T* component, Press press) {
    const engine::Handle<T> handle(component);
    button->onClick.AddListener([handle, press] {
        if (handle) {
            (handle.get()->*press)();
        }
    });
}

// A looping tilt about the z axis, switched by the bool "Sway". The keys run 0, 3, -3, 0 over two
// seconds; the first and the last are equal, so the loop has no jump.
engine::AnimatorControllerPtr SwayController() {
    auto sway = std::make_shared<engine::AnimationClip>();
    sway->length = 2.0f;
    sway->loop = true;
    sway->tracks = {
        {"",
         AnimatedProperty::LocalEulerAngles,
         {{0.0f, {0, 0, 0}}, {0.5f, {0, 0, 3}}, {1.5f, {0, 0, -3}}, {2.0f, {0, 0, 0}}}}};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Sway", engine::AnimatorControllerParameter::Type::Bool}};
    controller->states = {{"Still", Clip(1.0f, {})}, {"Sway", sway}};
    // A bool and not a trigger: the state lasts as long as the value is true and is left when it
    // turns false.
    controller->transitions = {
        {"Still", "Sway", {{engine::AnimatorCondition::Mode::If, "Sway"}}},
        {"Sway", "Still", {{engine::AnimatorCondition::Mode::IfNot, "Sway"}}}};
    return controller;
}

// Builds one world button with the parts for both of its conditions, open and locked. As built it
// shows the open one: star progress visible, ticket count and lock hidden. The texts "0 / 0" and
// "1" are only starting values.
void AddWorldButton(const WorldButtonLook& look, engine::Transform* content, bool first) {
    GameObject* object = AddUIRect(look.name, content, {0, 0}, WORLD_BUTTON_SIZE);
    auto* face = object->AddComponent<engine::Image>();
    face->sprite = engine::SpriteLibrary::Get("RoundedPanel");
    face->type = engine::Image::Type::Sliced;
    face->color = look.face;
    auto* button = object->AddComponent<engine::Button>();
    Bind(button, object->AddComponent<WorldSelectButton>(), &WorldSelectButton::WorldSelectPress);
    GameObject* name = AddUIRect("WorldName", object->transform(), {0, 200}, {300, 200});
    AddLabel("WorldNameText", name->transform(), {0, 0}, {300, 200}, look.label, 46, WHITE);
    GameObject* stars =
        AddUIRect("WorldStarCountContainer", object->transform(), {0, -220}, {300, 90});
    GameObject* progress = AddUIRect("StarProgress", stars->transform(), {0, 0}, {300, 90});
    AddPicture("StarIcon", progress->transform(), {-110, 0}, {70, 70}, "Star", GOLD);
    AddLabel("StarProgressText", progress->transform(), {30, 0}, {220, 90}, "0 / 0", 46, WHITE);
    // Lies at the same place and size as the star count, so the two must not be shown together;
    // this one starts inactive.
    GameObject* unlock =
        AddUIRect("UnlockStarCountContainer", object->transform(), {0, -220}, {300, 90});
    AddPicture("TicketIcon", unlock->transform(), {-100, 0}, {80, 60}, "Ticket", GOLD);
    AddLabel("TicketText", unlock->transform(), {30, 0}, {220, 90}, "1", 46, WHITE);
    unlock->SetActive(false);
    AddPicture("LockIcon", object->transform(), {0, 0}, {150, 150}, "Lock", WHITE)
        ->SetActive(false);
    AddPicture("ParkIcon", object->transform(), {0, 0}, {200, 200}, look.icon, WHITE);
    // Only this button carries an animator, so code that sets "Sway" can't expect one on the
    // others.
    if (first) {
        object->AddComponent<engine::Animator>()->runtimeAnimatorController = SwayController();
    }
}

// Builds the first view of the menu: the background, the logo and the row of world buttons in a
// view that scrolls sideways.
void AddWorldChoice(engine::Transform* canvas) {
    GameObject* container = AddUIRect("MainMenuContainer", canvas, {0, 0}, REFERENCE_SCREEN);
    GameObject* backgrounds =
        AddUIRect("BackgroundContainer", container->transform(), {0, 0}, REFERENCE_SCREEN);
    GameObject* sky =
        AddPicture("Background", backgrounds->transform(), {0, 0}, {1473, 2048}, "", MENU_SKY);
    // Reaches from -720 - 310 = -1030 up to -410, so it goes past the sky's lower edge at -1024
    // and leaves no strip of sky below the hills.
    AddPicture("Hills", sky->transform(), {0, -720}, {1473, 620}, "", MENU_HILLS);
    GameObject* logoAndWorlds = AddStretched("LogoAndWorldContainer", container->transform());
    GameObject* logo =
        AddLabel("Logo", logoAndWorlds->transform(), {0, -120}, {1000, 200}, "LOOPVARD", 140, GOLD)
            ->gameObject();
    // Tied to the top edge, so the logo keeps its distance from it when the canvas is taller or
    // shorter than the reference.
    AnchorAt(logo, {0.5f, 1.0f});
    GameObject* view =
        AddUIRect("WorldScrollView", logoAndWorlds->transform(), {0, 0}, REFERENCE_SCREEN);
    view->AddComponent<engine::RectMask2D>();
    // As wide as the view, so the three buttons stand centred on any screen.
    // Below the logo, also on a landscape screen.
    GameObject* content = AddUIRect("Content", view->transform(), {0, -110}, {0, 680});
    // The anchors supply the whole width, as the size's width is 0. The height of 680 leaves 20
    // above and below the buttons of 640, and the upper edge lies at 340 - 110 = 230 above the
    // middle.
    engine::AsRect(content->transform())->SetAnchors({0, 0.5f}, {1, 0.5f});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 24.0f;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // The buttons keep their own size and stay together in the middle; with expansion on, the row
    // would share its spare width out among them.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = engine::AsRect(content->transform());
    scroll->vertical = false;
    bool first = true;
    // The flag is true for the first pass only, which picks the button that sways.
    for (const WorldButtonLook& look : WORLD_BUTTONS) {
        AddWorldButton(look, content->transform(), first);
        first = false;
    }
}

// Shown with the world choice: the sun in the top corner.
void AddNoTopPanel(engine::Transform* canvas) {
    GameObject* panel = AddUIRect("NoTopPanel", canvas, {0, 0}, {0, 300});
    // A strip along the top edge, as wide as the canvas and 300 high, hanging down from its pivot.
    auto* rect = engine::AsRect(panel->transform());
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    GameObject* sun = AddPicture("Sun", panel->transform(), {-16, -12}, {100, 100}, "Circle",
                                 {1.0f, 0.93f, 0.55f, 1.0f});
    // The offset of (-16, -12) is meant from the top right corner, which places the sun slightly
    // inside it.
    AnchorAt(sun, {1, 1});
}

// Makes one difficulty tab. `word` serves three times: it names the object ("EasyTab"), is the
// difficulty handed to the button's component and is the caption, so changing the visible word
// changes the other two as well.
engine::Button* AddTab(const std::string& word, engine::Transform* tabs,
                       const engine::FontMaterialPtr& material) {
    GameObject* tab = AddUIRect(word + "Tab", tabs, {0, 0}, TAB_SIZE);
    auto* face = tab->AddComponent<engine::Image>();
    face->sprite = engine::SpriteLibrary::Get("RoundedPanel");
    face->type = engine::Image::Type::Sliced;
    face->color = TAB_FACE;
    auto* button = tab->AddComponent<engine::Button>();
    auto* difficulty = tab->AddComponent<DifficultyButton>();
    difficulty->difficulty = word;
    Bind(button, difficulty, &DifficultyButton::DifficultyButtonPressed);
    // Added before the label so that the word stays readable on top of it; hidden until a tab is
    // marked as chosen.
    AddPicture("Highlight", tab->transform(), {0, 0}, TAB_SIZE, "RoundedPanel", GOLD)
        ->SetActive(false);
    auto* label = AddLabel("Label", tab->transform(), {0, 0}, TAB_SIZE, word, 44, WHITE);
    label->fontMaterial = material;
    return button;
}

// The bar above the level pages: home, the world title with the tabs, and a
// spacer as wide as home so the title stays centred.
engine::Transform* AddTopPanel(engine::Transform* canvas, const engine::FontMaterialPtr& plain) {
    // The panel is tied to the top of the canvas. The function returns the centre container, which
    // the menu manager is given later.
    GameObject* panel = AddUIRect("TopPanel", canvas, {0, 0}, {1080, TOP_BAR_HEIGHT});
    AnchorAt(panel, {0.5f, 1.0f});
    panel->AddComponent<engine::Image>()->color = BAR_COLOR;
    GameObject* bar =
        AddUIRect("TopPanelButtonContainer", panel->transform(), {0, 0}, {1080, TOP_BAR_HEIGHT});
    AnchorAt(bar, {0.5f, 0.0f});
    auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The whole cell takes the press; the face keeps clear of the screen's edge.
    GameObject* home = AddUIRect("HomeButton", bar->transform(), {0, 0}, HOME_BUTTON_SIZE);
    home->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);
    AddPicture("HomeFace", home->transform(), {0, 0}, HOME_FACE_SIZE, "RoundedPanel", GOLD);
    AddPicture("HomeIcon", home->transform(), {0, 0}, {96, 96}, "Home", INK);
    // The component exists before the binding, since `Bind` makes its handle from the pointer.
    auto* homeButton = home->AddComponent<HomeButton>();
    homeButton->buttonType = "LevelSelect";
    Bind(home->AddComponent<engine::Button>(), homeButton, &HomeButton::HomeButtonPress);
    GameObject* center = AddUIRect("CenterContainer", bar->transform(), {0, 0}, CENTER_SIZE);
    // Title and tabs sit at 55 and -55 with a height of 100, so they cover 5 to 105 and -105 to
    // -5: a gap of 10 between them, inside the centre's height of 230.
    GameObject* title = AddUIRect("WorldTitleContainer", center->transform(), {0, 55}, {640, 100});
    AddLabel("WorldTitle", title->transform(), {0, 0}, {640, 100}, "Seaside Park", 64, WHITE);
    GameObject* tabs = AddUIRect("DifficultyTabs", center->transform(), {0, -55}, {640, 100});
    auto* tabRow = tabs->AddComponent<engine::HorizontalLayoutGroup>();
    tabRow->spacing = 20.0f;
    tabRow->childAlignment = engine::TextAnchor::MiddleCenter;
    tabRow->childForceExpandWidth = false;
    tabRow->childForceExpandHeight = false;
    // The order of the words is the order of the tabs from left to right.
    for (const char* word : {"Easy", "Medium", "Hard"}) {
        AddTab(word, tabs->transform(), plain);
    }
    AddUIRect("RightSpacer", bar->transform(), {0, 0}, HOME_BUTTON_SIZE);
    return center->transform();
}

// Makes a canvas with a root of its own, outside the menu's "Canvas", so its place in front or
// behind depends on the sorting order and not on the order of children.
GameObject* AddSideCanvas(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create<engine::RectTransform>(name);
    AddCanvas(root, sortingOrder);
    return root;
}

}  // namespace

// Builds the objects in the order they depend on each other. The sprites and materials are local
// shared pointers; the panels and the menu manager receive them from here.
void BuildMainMenuScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(MENU_ORTHOGRAPHIC_SIZE);
    // The same colour as the sky picture, so an area the picture doesn't reach would not stand
    // out.
    camera->SetBackgroundColor(MENU_SKY);
    camera->SetMainCamera(true);

    // Both read the first-start flag in their Start, before the menu clears it.
    GameObject* audio = CreateSceneAudio();
    // The audio object must carry an `AudioManager`: the result of the lookup is used without a
    // test.
    BuildLoadingScreenCanvas(audio->GetComponent<AudioManager>()->audioMixer);

    // Two font materials that differ in the shadow. The tabs start with the plain one, and the
    // menu manager gets both.
    auto plain = std::make_shared<engine::FontMaterial>();
    plain->name = "NoDropShadow";
    auto shadowed = std::make_shared<engine::FontMaterial>();
    shadowed->name = "DropShadow";
    shadowed->dropShadow = true;

    const Color lockedFace{0.62f, 0.66f, 0.72f, 1.0f};
    // The lock covers half of the face's side. The other two faces have a share of 0, which makes
    // `FaceSprite` leave out the mark.
    const LevelFaces faces{
        FaceSprite("LevelLocked", lockedFace, "Lock", {0.42f, 0.45f, 0.5f, 1.0f}, 0.5f),
        FaceSprite("LevelActive", {1.0f, 1.0f, 1.0f, 1.0f}, "", {}, 0.0f),
        FaceSprite("LevelPassed", {1.0f, 0.9f, 0.55f, 1.0f}, "", {}, 0.0f)};
    // The dots come in two versions of the same shape, a half clear white one and a gold one for
    // the page shown.
    const engine::SpritePtr dotOff = DotSprite("PageDot", {1.0f, 1.0f, 1.0f, 0.55f});
    const engine::SpritePtr dotOn = DotSprite("PageDotShown", GOLD);

    GameObject* canvas = GameObject::Create<engine::RectTransform>("Canvas");
    AddCanvas(canvas, 0);
    AddWorldChoice(canvas->transform());
    // Seaside Park 72, 48 and 24 levels; Pirates Cove 48, 24 and 24.
    AddLevelPagesPanel("SeasideParkContainer", canvas->transform(), 6, 4, 2, faces, dotOff);
    // The page counts are levels divided by `LEVELS_PER_PAGE`: 72 / 12 = 6, 48 / 12 = 4 and 24 /
    // 12 = 2 for the first world, and 4, 2 and 2 for this one. Change them together with the level
    // counts.
    AddLevelPagesPanel("PiratesBayContainer", canvas->transform(), 4, 2, 2, faces, dotOff);
    // The bars come last, drawn over the full-screen panels they go with.
    AddNoTopPanel(canvas->transform());
    engine::Transform* center = AddTopPanel(canvas->transform(), plain);

    GameObject* scripts = GameObject::Create("RuntimeScripts");
    auto* menu = scripts->AddComponent<MainMenuManager>();
    menu->activeButton = faces.active;
    menu->passedButton = faces.passed;
    menu->topPanelCenterContainer = center;
    menu->fontNoDropShadowMaterial = plain;
    menu->fontDropShadowMaterial = shadowed;
    // A function and not an object, so the menu can make as many dots as it needs. It captures the
    // sprite by value, because it is called after this function's locals are gone.
    menu->scrollBall = [dotOff] { return MakePageDot(dotOff); };
    menu->scrollBallHighlighted = dotOn;
    // The same sprite the new dots are made with, so a fresh dot already looks like one that isn't
    // highlighted.
    menu->scrollBallNotHighlighted = dotOff;
    scripts->AddComponent<BuilderAchievements>();
    scripts->AddComponent<VibrationManager>();
    GameObject::Create("LoadGame", scripts->transform())->AddComponent<LoadGame>();

    BuildBuilderSaveLoadCanvas();
    // An order of 40 puts the message box in front of the menu's canvas at 0 and behind the
    // loading screen at 100.
    BuildMessageMenu(AddSideCanvas("MessageMenuCanvas", 40)->transform());
    BuildSettingsCanvas(true);
    BuildShop(true);
}

}  // namespace loopvard::scenes
