/*
 * Drives the builder's save and load menu from opening to slot press. Opening sets the menu type
 * and starts a fade; under the opaque cover SetupMenu fits the panels to the screen and rebuilds
 * the slot rows from the slot files. A press then goes by menu type to the saving or the loading
 * path, and each can park its slot number in a member while the message box asks the player, to be
 * picked up by ConfirmSave or ConfirmLoad. Rows are made in slot order, so slot n is child n - 1
 * of the container, and saving relies on that to refresh one row in place.
 */
#include "builder/BuilderSaveLoadMenu.h"

#include <cmath>

#include "builder/CoasterSlotFile.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "menus/WorldLoader.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "state/GameConstants.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

constexpr float BACKGROUND_WIDTH = 1473.0f;  // the background picture's own width
constexpr std::uint8_t GREYED_ALPHA = 128;

// A null row or a missing path gives null, which SetActive, LabelOf and SetLabelAlpha all accept.
// The calls can therefore be nested without checks, and a row that lacks a part just goes without
// it.
engine::GameObject* ChildOf(engine::GameObject* row, std::string_view path) {
    engine::Transform* t = row != nullptr ? row->transform()->Find(path) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

engine::Text* LabelOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// Only the alpha is replaced, so the label keeps its own colour when it is greyed or restored.
void SetLabelAlpha(engine::GameObject* object, std::uint8_t alpha) {
    if (engine::Text* label = LabelOf(object)) {
        engine::Color32 c(label->color);
        c.a = alpha;
        label->color = c;
    }
}

// 0.5 goes to the even neighbour, as the menu's clock has always counted.
double RoundHalfEven(double v) {
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4. std::round would give 3 for the first.
    return std::nearbyint(v);
}

}  // namespace

// The lookups are done once and kept as handles. Any of them can come back empty, so the other
// methods test a handle before using it.
void BuilderSaveLoadMenu::Awake() {
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    if (engine::GameObject* scene = FindRootObject("Scene")) {
        sceneTransform = scene->transform();
    }
}

void BuilderSaveLoadMenu::Start() {
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        // Update lowers the canvas and puts it back, so the scene's own order is remembered here;
        // read later, it could be a lowered one.
        restingSortingOrder_ = canvas->sortingOrder;
    }
    CloseBuilderSaveLoadMenu();
}

// In a world scene the message box lives on the level canvas, below this
// one: while it asks its question the menu steps behind it.
void BuilderSaveLoadMenu::Update() {
    auto* canvas = GetComponentInParent<engine::Canvas>();
    const MessageMenuManager* box = GetMessageMenuManager();
    const engine::Canvas* boxCanvas =
        box != nullptr ? box->GetComponentInParent<engine::Canvas>() : nullptr;
    if (canvas == nullptr || boxCanvas == nullptr) {
        return;
    }
    const engine::Canvas* boxRoot = boxCanvas->rootCanvas();
    // The comparison uses the resting order, not the current one. With the menu resting at 10 and
    // the box at 5, the menu drops to 4; compared with that 4, the box would no longer count as
    // below and the menu would jump back on the next frame. A box at 20 is already in front, so
    // the menu stays at 10.
    const bool asking = box->animateMenu && boxRoot->sortingOrder <= restingSortingOrder_;
    canvas->sortingOrder = asking ? boxRoot->sortingOrder - 1 : restingSortingOrder_;
}

void BuilderSaveLoadMenu::OpenBuilderSaveMenu() {
    menuType = "Save";
    StartRoutine(FadeMenu(menuType));
}

void BuilderSaveLoadMenu::OpenBuilderLoadMenu() {
    menuType = "Load";
    StartRoutine(FadeMenu(menuType));
}

// The type is taken by value because the routine runs over many frames: a reference to menuType
// would follow later changes of that member.
engine::Routine BuilderSaveLoadMenu::FadeMenu(std::string type) {
    engine::Transform* found = transform()->Find("Transition");
    auto* image = found != nullptr ? found->gameObject()->GetComponent<engine::Image>() : nullptr;
    // With no Transition image there is nothing to fade, so the menu is set up at once.
    if (image == nullptr) {
        SetupMenu(type);
        co_return;
    }
    const engine::Handle<engine::Image> cover = image;
    const auto setAlpha = [&cover](float alpha) {
        engine::Color32 c(cover->color);
        c.a = static_cast<std::uint8_t>(std::lround(alpha));
        cover->color = c;
    };
    float alpha = 0.0f;
    setAlpha(alpha);
    cover->gameObject()->SetActive(true);
    // At 510 alpha units a second the cover takes half a second to close and as long to open. The
    // clamp matters for the byte cast in setAlpha: 250 plus a step of 8.5 would round to 259 and
    // wrap to 3, a nearly clear cover.
    while (cover && alpha < 255.0f) {
        alpha = std::min(255.0f, alpha + FADE_SPEED * engine::Time::deltaTime());
        setAlpha(alpha);
        co_await engine::NextFrame{};
    }
    // The image can be gone after any wait, so the handle is tested again before it is used.
    if (!cover) {
        co_return;
    }
    // The rows and panels change while the cover is fully opaque, so the player does not see them
    // being rebuilt.
    SetupMenu(type);
    while (cover && alpha > 0.0f) {
        alpha = std::max(0.0f, alpha - FADE_SPEED * engine::Time::deltaTime());
        setAlpha(alpha);
        co_await engine::NextFrame{};
    }
    if (cover) {
        cover->gameObject()->SetActive(false);
    }
}

void BuilderSaveLoadMenu::CloseBuilderSaveLoadMenu() {
    // A load waiting for its answer belongs to the open menu.
    potentialLoadSlotNum = 0;
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->SetActive(false);
    }
}

// Dividing screen pixels by this gives canvas units. Without a canvas it is 1, which keeps those
// divisions defined and treats pixels as units.
float BuilderSaveLoadMenu::CanvasScale() const {
    engine::Transform* parent = transform()->parent();
    const auto* canvas =
        parent != nullptr ? parent->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

// The screen height less the safe height is both insets together; taking off safe.y, the lower
// one, leaves the top inset. For a height of 2400, a safe area of 2220 starting at 60 and a scale
// of 2, that is 90 - 30 + 150 = 210 units.
float BuilderSaveLoadMenu::GetTopPanelHeight() const {
    const float s = CanvasScale();
    const engine::Rect safe = engine::Screen::safeArea();
    const float H = static_cast<float>(engine::Screen::height());
    return (H - safe.height) / s - safe.y / s + TOP_PANEL_EXTRA;
}

void BuilderSaveLoadMenu::SetupMenu(const std::string& type) {
    const float s = CanvasScale();
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const engine::Rect safe = engine::Screen::safeArea();
    const float T = GetTopPanelHeight();
    for (engine::Transform* child : transform()->children()) {
        const std::string& name = child->gameObject()->name();
        if (name == "BackgroundContainer") {
            child->gameObject()->SetActive(true);
            if (auto* picture = engine::AsRect(child->Find("BackgroundImage"))) {
                // The larger of the two ratios makes the picture cover the screen both ways, at
                // the cost of overflowing one of them. At scale 2, a screen of 2946 by 2400 and a
                // picture 800 high give 1 and 1.5, so 1.5 is used. The floor of 1 on the height
                // avoids a division by zero.
                const float height = std::max(picture->rect().height, 1.0f);
                const float scale = std::max(W / BACKGROUND_WIDTH / s, H / height / s);
                picture->SetLocalScale({scale, scale, 1});
            }
        } else if (name == "TopPanel") {
            child->gameObject()->SetActive(true);
            if (auto* rect = engine::AsRect(child)) {
                rect->SetSizeDelta({W / s, T});
                rect->SetAnchoredPosition({0, 0});
            }
            if (engine::Text* label = LabelOf(child->gameObject())) {
                label->text = type == "Load" ? "Load Roller Coaster" : "Save Roller Coaster";
            }
        } else if (name == "ScrollParent") {
            child->gameObject()->SetActive(true);
            if (auto* rect = engine::AsRect(child)) {
                // The list starts right below the top panel and ends at the lower edge of the safe
                // area. With a height of 2400, a safe area of 2220 from 60 and a scale of 2, it is
                // 1110 - 150 = 960 high; with the panel's 210 that makes 1170 units, or 2340
                // pixels, leaving the lower 60 free.
                rect->SetSizeDelta({W / s, safe.height / s - TOP_PANEL_EXTRA});
                rect->SetAnchoredPosition({0, -T});
            }
        }
    }
    // Hidden for both menu types first, so a notice left by an earlier load menu does not stay;
    // ShowLoadRows turns it on again when it applies.
    SetActive(ChildOf(gameObject(), "ScrollParent/NoSavedCoasters"), false);
    if (type == "Save") {
        ShowSaveRows();
    } else if (type == "Load") {
        ShowLoadRows();
    }
}

engine::Transform* BuilderSaveLoadMenu::GetSaveSlotsContainer() const {
    return transform()->Find("ScrollParent/SaveSlotsContainer");
}

void BuilderSaveLoadMenu::ClearRows() {
    engine::Transform* container = GetSaveSlotsContainer();
    if (container == nullptr) {
        return;
    }
    // Counting down keeps the remaining indices right while rows leave the container. Each row is
    // moved out before it is destroyed, so the container holds just the new rows afterwards,
    // whether or not Destroy acts at once.
    for (int i = container->childCount() - 1; i >= 0; --i) {
        engine::Transform* row = container->GetChild(i);
        row->SetParent(container->parent(), false);
        engine::Destroy(row->gameObject());
    }
}

// Adds a row at the end of the container, or returns null when the container or the template is
// missing; both callers cope with null.
engine::GameObject* BuilderSaveLoadMenu::ShowDisplaySlot(int slotNumber) {
    engine::Transform* container = GetSaveSlotsContainer();
    if (container == nullptr || !slotRowTemplate) {
        return nullptr;
    }
    engine::GameObject* row = engine::Instantiate(slotRowTemplate, container);
    if (engine::Text* label = LabelOf(ChildOf(row, "SlotNumber"))) {
        label->text = "SAVE DATA SLOT " + std::to_string(slotNumber);
    }
    return row;
}

void BuilderSaveLoadMenu::ShowSaveRows() {
    // Opening the save menu raises the stored slot count to the maximum, and the load menu lists
    // as many rows as that count says. The game data is written only when the count differs, so
    // later openings cost no write.
    if (GameValues* values = GameValues::instance;
        values != nullptr &&
        values->builderSaveSlotsAvailable != GameConstants::builderMaxSaveSlots) {
        values->builderSaveSlotsAvailable = GameConstants::builderMaxSaveSlots;
        SaveSystem::SaveGameData(*values);
    }
    ClearRows();
    for (int n = 1; n <= GameConstants::builderMaxSaveSlots; ++n) {
        EnableSaveSlot(ShowDisplaySlot(n), n);
    }
}

// Every slot can be pressed here, filled or not. A file that yields no coaster is shown as empty,
// yet CheckForExistingSave looks only at whether a file exists, so pressing such a slot still asks
// before overwriting, unless it is the active one.
void BuilderSaveLoadMenu::EnableSaveSlot(engine::GameObject* row, int slotNumber) {
    if (row == nullptr) {
        return;
    }
    if (auto* button = row->GetComponent<engine::Button>()) {
        button->interactable = true;
    }
    SetActive(ChildOf(row, "SaveContents"), true);
    SetLabelAlpha(ChildOf(row, "SlotNumber"), 255);
    const std::optional<PlayerCoasterData> coaster =
        CoasterSlotFile::Exists(slotNumber) ? LoadSlotSaveData(slotNumber) : std::nullopt;
    if (coaster) {
        UpdateSlotUI(row, *coaster);
        return;
    }
    SetActive(ChildOf(row, "SaveContents/EmptyText"), true);
    SetActive(ChildOf(row, "SaveContents/ParkIcon"), false);
    SetActive(ChildOf(row, "SaveContents/SaveTime"), false);
}

void BuilderSaveLoadMenu::ShowLoadRows() {
    ClearRows();
    const GameValues* values = GameValues::instance;
    // Without game values no slot counts as available, and the menu shows its notice instead of
    // rows.
    const int available = values != nullptr ? values->builderSaveSlotsAvailable : 0;
    if (available == 0) {
        SetActive(ChildOf(gameObject(), "ScrollParent/NoSavedCoasters"), true);
    }
    for (int n = 1; n <= available; ++n) {
        engine::GameObject* row = ShowDisplaySlot(n);
        if (row == nullptr) {
            continue;
        }
        // A file that holds no usable coaster is an empty slot: never loaded.
        const std::optional<PlayerCoasterData> coaster =
            CoasterSlotFile::Exists(n) ? LoadSlotSaveData(n) : std::nullopt;
        auto* button = row->GetComponent<engine::Button>();
        if (coaster) {
            UpdateSlotUI(row, *coaster);
            if (button != nullptr) {
                button->interactable = true;
            }
            continue;
        }
        if (button != nullptr) {
            // Turning the button off is what keeps an empty slot from being pressed; the
            // half-transparent labels only show it.
            button->interactable = false;
        }
        SetLabelAlpha(ChildOf(row, "SlotNumber"), GREYED_ALPHA);
        SetLabelAlpha(ChildOf(row, "SaveContents/EmptyText"), GREYED_ALPHA);
        SetActive(ChildOf(row, "SaveContents/EmptyText"), true);
        SetActive(ChildOf(row, "SaveContents/ParkIcon"), false);
        SetActive(ChildOf(row, "SaveContents/SaveTime"), false);
    }
}

void BuilderSaveLoadMenu::UpdateSlotUI(engine::GameObject* row, const PlayerCoasterData& coaster) {
    SetActive(ChildOf(row, "SaveContents/EmptyText"), false);
    UpdateParkIcon(row, coaster.worldNumber);
    UpdateSaveTime(row, TimeAgoText(engine::DateTime::Now() - coaster.saveTime));
}

void BuilderSaveLoadMenu::UpdateParkIcon(engine::GameObject* row, int worldNumber) {
    engine::GameObject* icon = ChildOf(row, "SaveContents/ParkIcon");
    if (icon == nullptr) {
        return;
    }
    icon->SetActive(true);
    if (auto* image = icon->GetComponent<engine::Image>()) {
        // Any other number leaves the row's sprite as it was, for example the 0 that a snapshot
        // carries when there is no game manager.
        if (worldNumber == 2) {
            image->sprite = piratesLogo;
        } else if (worldNumber == 1) {
            image->sprite = seasideLogo;
        }
    }
}

void BuilderSaveLoadMenu::UpdateSaveTime(engine::GameObject* row, const std::string& timeAgo) {
    engine::GameObject* time = ChildOf(row, "SaveContents/SaveTime");
    if (time == nullptr) {
        return;
    }
    time->SetActive(true);
    if (engine::Text* label = LabelOf(time)) {
        label->text = "Last Saved:\n<i><size=80%>" + timeAgo;
    }
}

// The totals each measure the whole span, so the larger unit is floored and taken off before the
// smaller one is rounded: 53 hours is 2 days and 53 - 48 = 5 hours, "2d5h ago". The branches run
// from the longest unit down, and each relies on the earlier ones having failed. A negative span,
// from a clock set back, passes them all and reads "less than 1m ago".
std::string BuilderSaveLoadMenu::TimeAgoText(engine::TimeSpan span) {
    const double D = span.TotalDays();
    const double Hr = span.TotalHours();
    const double M = span.TotalMinutes();
    const auto text = [](double v) { return std::to_string(static_cast<long long>(v)); };
    if (D >= 7) {
        return text(RoundHalfEven(D)) + "d ago";
    }
    if (Hr >= 24) {
        double d = std::floor(D);
        double h = RoundHalfEven(Hr - 24 * d);
        // Rounding can fill the smaller unit, which is then carried: 47.8 hours is 1 day and 23.8
        // hours, rounded to 24, and becomes "2d0h ago" instead of "1d24h ago".
        if (h == 24) {
            d += 1;
            h = 0;
        }
        return text(d) + "d" + text(h) + "h ago";
    }
    if (Hr >= 1) {
        double h = std::floor(Hr);
        double m = RoundHalfEven(M - 60 * h);
        // The same carry for minutes: 119.7 minutes is 1 hour and 59.7 minutes, which becomes
        // "2h0m ago".
        if (m == 60) {
            h += 1;
            m = 0;
        }
        return text(h) + "h" + text(m) + "m ago";
    }
    if (M >= 1) {
        // There is no carry here, so 59.6 minutes reads "60m ago".
        return text(RoundHalfEven(M)) + "m ago";
    }
    return "less than 1m ago";
}

void BuilderSaveLoadMenu::ClickAndVibrate() const {
    if (audioManager && audioManager->buttonClick) {
        audioManager->buttonClick->Play();
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
}

// Saving only vibrates at this point, because the sound depends on what follows: the click when
// CheckForExistingSave has to ask, the coins when SaveDataToSlot runs. Loading has no such split
// and clicks at once.
void BuilderSaveLoadMenu::BuilderSaveLoadPress(int slotNumber) {
    if (menuType == "Save") {
        if (vibrationManager) {
            vibrationManager->ButtonVibratePress();
        }
        CheckForExistingSave(slotNumber);
    } else if (menuType == "Load") {
        ClickAndVibrate();
        LoadDataFromSlot(slotNumber);
    }
}

void BuilderSaveLoadMenu::BuilderMenuPress(const std::string& buttonType) {
    if (buttonType == "MenuBack") {
        ClickAndVibrate();
        CloseBuilderSaveLoadMenu();
    } else if (buttonType == "MessagePanel") {
        ClickAndVibrate();
        if (MessageMenuManager* box = GetMessageMenuManager()) {
            box->ShowMessage("CrossingInstructions");
        }
    }
}

// The slot the coaster already belongs to is overwritten without a question, another slot with a
// file needs the player's consent, and a free slot is filled directly. An active slot of 0 means
// none and matches no row, since slots count from 1.
void BuilderSaveLoadMenu::CheckForExistingSave(int slotNumber) {
    if (slotNumber == activeSlotNumber) {
        SaveDataToSlot(slotNumber);
    } else if (CoasterSlotFile::Exists(slotNumber)) {
        potentialSaveSlotNum = slotNumber;
        if (audioManager && audioManager->buttonClick) {
            audioManager->buttonClick->Play();
        }
        if (MessageMenuManager* box = GetMessageMenuManager()) {
            box->ShowMessage("ConfirmSaveOverwrite");
        }
    } else {
        SaveDataToSlot(slotNumber);
    }
}

// Carries out the overwrite that CheckForExistingSave parked; 0 means that no slot has been
// parked.
void BuilderSaveLoadMenu::ConfirmSave() {
    if (potentialSaveSlotNum != 0) {
        SaveDataToSlot(potentialSaveSlotNum);
    }
}

void BuilderSaveLoadMenu::SaveDataToSlot(int slotNumber) {
    if (audioManager && audioManager->coinsEarned) {
        audioManager->coinsEarned->Play();
    }
    // From here on this slot counts as the coaster's own, so saving to it again asks nothing, and
    // loading another slot does not warn about unsaved changes.
    activeSlotNumber = slotNumber;
    saveCoasterUpToDate = true;
    const PlayerCoasterData coaster = CreatePlayerCoasterData();
    // A failed write is not reported; the old file stays whole.
    CoasterSlotFile::Write(slotNumber, CoasterSaveData(coaster));
    engine::Transform* container = GetSaveSlotsContainer();
    // The file has been dealt with by now, so leaving here skips only the refresh of the row. Slot
    // 20 is child 19, and there may be fewer rows than that, or none, when the menu has not built
    // them.
    if (container == nullptr || slotNumber < 1 || slotNumber > container->childCount()) {
        return;
    }
    engine::GameObject* row = container->GetChild(slotNumber - 1)->gameObject();
    SetActive(ChildOf(row, "SaveContents/EmptyText"), false);
    UpdateParkIcon(row, coaster.worldNumber);
    // The row is updated in place with its own wording; TimeAgoText would say "less than 1m ago".
    UpdateSaveTime(row, "just now");
    for (engine::Transform* child : row->transform()->children()) {
        if (NameContains(child->gameObject(), "StarFX")) {
            if (auto* fx =
                    child->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
                fx->Play();
            }
        }
    }
}

int BuilderSaveLoadMenu::GetNumSavedCoasters() const {
    const GameValues* values = GameValues::instance;
    return CoasterSlotFile::CountSaved(values != nullptr ? values->builderSaveSlotsAvailable : 0);
}

std::optional<PlayerCoasterData> BuilderSaveLoadMenu::LoadSlotSaveData(int slotNumber) {
    const std::optional<CoasterSaveData> saved = CoasterSlotFile::Read(slotNumber);
    // ParseCoasterData reads its lists without checking them, so a slot without a usable record
    // has to stop here.
    if (!saved) {
        return std::nullopt;
    }
    return ParseCoasterData(*saved);
}

// Asked every frame: read the world's list of boxes rather than search the tree.
MessageMenuManager* BuilderSaveLoadMenu::GetMessageMenuManager() const {
    engine::Engine& engine = engine::Engine::Current();
    const int active = engine.scenes().GetActiveScene().handle();
    for (engine::Component* c : engine.world().ComponentsOfType<MessageMenuManager>()) {
        // A box in another loaded scene is passed over; only one in the active scene can be shown
        // to the player from here.
        if (c->gameObject()->scene().handle() == active) {
            return engine::ComponentAs<MessageMenuManager>(c);
        }
    }
    return nullptr;
}

WorldLoader* BuilderSaveLoadMenu::GetWorldLoader() const {
    engine::GameObject* root = FindLastRootObject("LoadingScreenCanvas");
    return root != nullptr ? root->GetComponentInChildren<WorldLoader>(true) : nullptr;
}

engine::Transform* BuilderSaveLoadMenu::GetSceneTransform(std::string_view childName) const {
    return sceneTransform ? FindChildNamed(sceneTransform.get(), childName) : nullptr;
}

}  // namespace loopvard
