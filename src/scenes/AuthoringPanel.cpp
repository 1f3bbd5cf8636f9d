/*
 * Builds the hidden column of level-authoring buttons and later wires it to the level tester.
 * AddAuthoringPanel must run first, because ConnectAuthoringPanel finds the panel and its parts by
 * object name under the root "Canvas". A press goes from the button to its own DebugButtons
 * component, which acts by the buttonType stored in it.
 */
#include "scenes/AuthoringPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"
#include "ride/DebugButtons.h"
#include "ride/LevelTester.h"
#include "scenes/CanvasParts.h"

namespace loopvard::scenes {

namespace {

constexpr engine::Vector2 BUTTON_SIZE{230, 120};
constexpr float ROW = 140.0f;
constexpr float SIDE_MARGIN = 30.0f;
constexpr int FONT_SIZE = 32;

void AddDebugButton(engine::Transform* panel, const char* type, const char* caption, int row) {
    // Rows step down by 140 from the top: row 0 sits at 280, row 2 at 0 and row 3 at -140, which
    // leaves -280 for the solution count.
    engine::Button* button = AddCaptionButton(type, panel, {SIDE_MARGIN, 2.0f * ROW - ROW * row},
                                              BUTTON_SIZE, caption, GOLD, nullptr);
    AnchorAt(button->gameObject(), {0.0f, 0.5f});
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        label->fontSize = FONT_SIZE;
    }
    engine::Handle<DebugButtons> handler = button->gameObject()->AddComponent<DebugButtons>();
    handler->buttonType = type;
    // The handle is captured by value and tested at each press, so a click after the component has
    // gone does nothing.
    button->onClick.AddListener([handler] {
        if (handler)
            handler->DebugButtonPressed();
    });
}

}  // namespace

void AddAuthoringPanel(engine::Transform* canvas) {
    engine::GameObject* panel = AddUIRect("DebugMenu", canvas, {0, 0}, {1080, 1920});
    AddDebugButton(panel->transform(), "WriteLevel", "Write\nLevel", 0);
    AddDebugButton(panel->transform(), "TestLevel", "Test\nLevel", 1);
    AddDebugButton(panel->transform(), "ToggleHeight", "Height:\nOff", 2);
    AddDebugButton(panel->transform(), "NextSolution", "Next\nSolution", 3);
    engine::GameObject* solutions =
        AddUIRect("SolutionsText", panel->transform(), {SIDE_MARGIN, -2.0f * ROW}, BUTTON_SIZE);
    AnchorAt(solutions, {0.0f, 0.5f});
    AddPicture("Panel", solutions->transform(), {0, 0}, BUTTON_SIZE, "RoundedPanel", PANEL_COLOR);
    AddLabel("Text", solutions->transform(), {0, 0}, BUTTON_SIZE, "Solutions:\n?", FONT_SIZE,
             {1, 1, 1, 1});
    panel->SetActive(false);
}

}  // namespace loopvard::scenes

namespace loopvard::scenes {

void ConnectAuthoringPanel(LevelTester& tester, bool shown) {
    engine::GameObject* canvas = FindRootObject("Canvas");
    engine::Transform* panel = canvas != nullptr ? canvas->transform()->Find("DebugMenu") : nullptr;
    // Without the panel the tester and the menus are left as they were. Further down, each missing
    // part skips only its own assignment.
    if (panel == nullptr) {
        return;
    }
    if (engine::Transform* solutions = panel->Find("SolutionsText")) {
        tester.solutionsTextContainer = solutions->gameObject();
    }
    if (engine::Transform* next = panel->Find("NextSolution")) {
        tester.nextSolutionsButton = next->gameObject()->GetComponent<engine::Button>();
    }
    if (auto* menus = canvas->GetComponent<CoasterMenuManager>()) {
        menus->showDebugMenu = shown;
    }
}

}  // namespace loopvard::scenes
