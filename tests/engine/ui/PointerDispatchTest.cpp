/*
 * Checks how a pointer finds its target among overlapping images and how presses become button
 * clicks. Most tests share two overlapping panels and either ask for the topmost hit at a point or
 * feed pointer phases straight into the event system. The last test takes the longer way, from an
 * input backend through the input system and whole engine frames to the button. Positions are
 * screen pixels with y up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

using Phase = EventSystem::Phase;

class PointerDispatch : public testing::Test {
protected:
    void SetUp() override {
        events = &engine.AddSystem(std::make_unique<EventSystem>());
        canvas = test::MakeCanvas("Canvas");
        // Two overlapping panels in the middle of the 1080 x 1920 screen.
        back = test::MakeImage("Back", canvas->transform(), {0, 0}, {400, 400});
        // Back covers x from 340 to 740 and Front from 440 to 840, both with y from 760 to 1160.
        // So x = 540 meets both, 360 meets Back alone and 1000 neither.
        front = test::MakeImage("Front", canvas->transform(), {100, 0}, {400, 400});
    }

    GameObject* HitAt(float x, float y) { return RaycastTopmost(Vector2(x, y)); }

    // Press and release at one point by the same finger, which is what a click takes.
    void Tap(int finger, Vector2 p) {
        events->ProcessPointer({finger, p, Phase::Began});
        events->ProcessPointer({finger, p, Phase::Ended});
    }

    Engine engine;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    Image* back = nullptr;
    Image* front = nullptr;
};

TEST_F(PointerDispatch, TopMostRaycastTargetWins) {
    struct Case {
        const char* what;
        std::function<void()> change;
        float x;
        const char* expected;  // nullptr: nothing
    };
    // The changes pile up from case to case, so the order matters: the fifth case first turns
    // raycastTarget back on, to leave the group as the sole reason why Front is passed over. The
    // last one silences the whole canvas, including Back, which the second case had hit.
    Case cases[] = {
        {"overlap goes to the later sibling", [] {}, 540, "Front"},
        {"only back covers the left", [] {}, 360, "Back"},
        {"outside everything", [] {}, 1000, nullptr},
        {"raycastTarget off passes through", [&] { front->raycastTarget = false; }, 540, "Back"},
        {"group not blocking passes through",
         [&] {
             front->raycastTarget = true;
             front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         540, "Back"},
        {"a group on a parent blocks the subtree",
         [&] { canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 360,
         nullptr},
    };
    for (const Case& c : cases) {
        c.change();
        GameObject* hit = HitAt(c.x, 960);
        if (c.expected == nullptr) {
            EXPECT_EQ(hit, nullptr) << c.what;
        } else {
            ASSERT_NE(hit, nullptr) << c.what;
            EXPECT_EQ(hit->name(), c.expected) << c.what;
        }
    }
}

TEST_F(PointerDispatch, ScriptedInputAimsAtUIObjectsByNameOrPosition) {
    // Child 2 of the canvas, named "1": a name is looked for before a position.
    test::MakeImage("1", canvas->transform(), {-300, 0}, {50, 50});
    // Front is centred at x = 640, so this child lands at 490.
    test::MakeImage("Dot", front->transform(), {-150, 0}, {50, 50});
    struct Case {
        const char* path;
        float x;  // below 0: not found
    };
    // "Canvas/1" finds the image named "1" at 540 - 300 = 240; taken as a position it would be
    // Front at 640. "Canvas/2" has no such name and falls back to the position, which is the same
    // image. Position 3 is past the last child.
    const Case cases[] = {
        {"Canvas/Front", 640},   {"Canvas/0", 540},         {"Canvas/1", 240}, {"Canvas/2", 240},
        {"Canvas/Front/0", 490}, {"Canvas/Front/Dot", 490}, {"Canvas/3", -1},  {"Canvas/Side", -1},
    };
    for (const Case& c : cases) {
        const auto point = ResolveUIPoint(c.path);
        if (c.x < 0) {
            EXPECT_FALSE(point) << c.path;
            continue;
        }
        ASSERT_TRUE(point) << c.path;
        EXPECT_FLOAT_EQ(point->x, c.x) << c.path;
        EXPECT_FLOAT_EQ(point->y, 960) << c.path;
    }
}

TEST_F(PointerDispatch, HigherSortingOrderCanvasIsOnTop) {
    Canvas* overlay = test::MakeCanvas("Overlay", 5);
    test::MakeImage("Cover", overlay->transform(), {0, 0}, {200, 200});
    EXPECT_EQ(HitAt(540, 960)->name(), "Cover");
    // Below the first canvas's order, the overlay drops behind it and Front is hit again.
    overlay->sortingOrder = -1;
    EXPECT_EQ(HitAt(540, 960)->name(), "Front");
    // One panel goes by deactivating its object, the other by disabling its component; either way
    // it stops catching hits, and the cover behind shows through.
    front->gameObject()->SetActive(false);
    back->SetEnabled(false);
    EXPECT_EQ(HitAt(540, 960)->name(), "Cover");
}

TEST_F(PointerDispatch, MaskClipsTouches) {
    // The mask covers x from 490 to 590 around y = 360. The image inside reaches from 40 to 1040,
    // so x = 900 is on the image but outside the mask.
    auto* view = test::MakeRect("View", canvas->transform(), {0, -600}, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    test::MakeImage("Wide", view, {0, 0}, {1000, 100});
    EXPECT_EQ(HitAt(540, 360)->name(), "Wide");
    EXPECT_EQ(HitAt(900, 360), nullptr);
}

TEST_F(PointerDispatch, PointerOverUiPerFinger) {
    // Finger 3 lands on a panel and finger 4 on empty screen, while finger 5 never touches. Each
    // has to get its own answer.
    events->ProcessPointer({3, Vector2(540, 960), Phase::Began});
    events->ProcessPointer({4, Vector2(1000, 100), Phase::Began});
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    EXPECT_FALSE(events->IsPointerOverGameObject(4));
    EXPECT_FALSE(events->IsPointerOverGameObject(5));
    // The state follows the finger as it moves: x = 1000 is past Front's right edge at 840.
    events->ProcessPointer({3, Vector2(1000, 960), Phase::Moved});
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
    EXPECT_EQ(EventSystem::current(), events);
}

struct ButtonCase {
    const char* what;
    std::function<void(Button&)> setup;
    int expectedClicks;
};

TEST_F(PointerDispatch, ButtonPresses) {
    const ButtonCase cases[] = {
        {"interactable", [](Button&) {}, 1},
        {"not interactable", [](Button& b) { b.interactable = false; }, 0},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }, 0},
        {"group not interactable",
         [](Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0},
        {"inactive", [](Button& b) { b.gameObject()->SetActive(false); }, 0},
    };
    int index = 0;
    for (const ButtonCase& c : cases) {
        // Centred at y = 960 + 600 = 1560, well above the two panels, so they can't take the tap.
        Image* image = test::MakeImage("Button" + std::to_string(index++), canvas->transform(),
                                       {0, 600}, {200, 100});
        auto* button = image->gameObject()->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&clicks] { ++clicks; });
        c.setup(*button);
        Tap(0, Vector2(540, 1560));
        EXPECT_EQ(clicks, c.expectedClicks) << c.what;
        // The listener refers to this turn's counter, and the next button goes to the same spot.
        // Deactivating this one keeps later taps away from it.
        image->gameObject()->SetActive(false);
    }
}

TEST_F(PointerDispatch, PressNeedsReleaseOnTheSameButton) {
    auto* button = front->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // The point lies on both panels, but Front is on top and carries the button.
    events->ProcessPointer({0, Vector2(600, 960), Phase::Began});
    EXPECT_TRUE(button->isPressed());
    events->ProcessPointer({0, Vector2(1000, 100), Phase::Ended});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    events->ProcessPointer({0, Vector2(600, 960), Phase::Began});
    // A cancelled touch ends the press without a click, even though it is still over the button.
    events->ProcessPointer({0, Vector2(600, 960), Phase::Canceled});
    EXPECT_EQ(clicks, 0);
    // A full tap by another finger still clicks, so the abandoned presses left nothing stuck.
    Tap(1, Vector2(600, 960));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatch, ButtonTintShowsState) {
    auto* button = front->gameObject()->AddComponent<Button>();
    button->interactable = false;
    UpdateAllCanvases();
    EXPECT_EQ(front->tint(), button->colors.disabledColor);
    // The button must be usable again before the press, or the disabled state would still apply.
    button->interactable = true;
    events->ProcessPointer({0, Vector2(600, 960), Phase::Began});
    UpdateAllCanvases();
    EXPECT_EQ(front->tint(), button->colors.pressedColor);
}

// Presses the left button at one point for one frame, reported as the
// window does it (a mouse click that is also finger 0) or as the mouse alone.
class ClickBackend : public InputBackend {
public:
    explicit ClickBackend(bool alsoFinger) : alsoFinger_(alsoFinger) {}
    void Poll(InputState& state, std::int64_t frame) override {
        ++polls_;
        const Vector2 at(540, 960);
        // The first poll reports nothing, the second the press and the third the release, so the
        // button is held from one poll to the next.
        if (polls_ == 2) {
            state.MouseDown(0, at);
            if (alsoFinger_) {
                state.TouchDown(0, at);
            }
        } else if (polls_ == 3) {
            state.MouseUp(0, at);
            if (alsoFinger_) {
                state.TouchUp(0, at);
            }
        }
        (void)frame;
    }

private:
    bool alsoFinger_;
    int polls_ = 0;
};

TEST(PointerInput, AClickPressesOnceWhetherOrNotItIsAlsoAFinger) {
    // Each turn builds a fresh engine, so no pointer or button state carries over.
    for (const bool alsoFinger : {true, false}) {
        Engine engine;
        engine.AddSystem(std::make_unique<InputSystem>(std::make_unique<ClickBackend>(alsoFinger)));
        auto& events = engine.AddSystem(std::make_unique<EventSystem>());
        Canvas* canvas = test::MakeCanvas();
        auto* button = test::MakeImage("OK", canvas->transform(), {0, 0}, {200, 100})
                           ->gameObject()
                           ->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&clicks] { ++clicks; });
        bool overUi = false;
        // Covers the idle, press and release polls, with one frame to spare.
        for (int frame = 0; frame < 4; ++frame) {
            engine.RunFrame(1.0f / 60);
            // Collected over the frames, since the pointer need not count as over the button in
            // each of them. The id is 0 for the finger and -1 for the mouse alone.
            overUi = overUi || events.IsPointerOverGameObject(alsoFinger ? 0 : -1);
        }
        // When the press arrives as both mouse and finger, handling the two separately would give
        // 2.
        EXPECT_EQ(clicks, 1) << (alsoFinger ? "click as finger 0" : "mouse alone");
        EXPECT_TRUE(overUi);
    }
}

}  // namespace
}  // namespace engine
