#include "scenes/BuilderRideMenu.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "scenes/CanvasParts.h"
#include "scenes/StageClearMenu.h"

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
    auto* layout = container->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 12.0f;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    for (const char* name : {"0", "1", "2"}) {
        AddAchievementRow(name, container->transform());
    }
    GameObject* notice = AddPicture("MessageRow", container->transform(), {0, 0}, {960, 140},
                                    "RoundedPanel", PANEL_COLOR);
    AddLabel("Text", notice->transform(), {0, 0}, {940, 130}, "EVERY BUILDER GOAL REACHED!", 44,
             WHITE);
    for (engine::Transform* child : container->transform()->children()) {
        child->gameObject()->SetActive(false);
    }
}

}  // namespace

void AddBuilderRideMenu(engine::Transform* builderMenu) {
    GameObject* menu = AddUIRect("CoasterRideMenu", builderMenu, {0, 0}, SCREEN);
    GameObject* background =
        AddPicture("Background", menu->transform(), {0, -2400}, SCREEN, "", SHADE);
    GameObject* band =
        AddPicture("Band", background->transform(), {0, 480}, {1080, 480}, "", BAND_SHADE);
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
