/*
 * Checks the two static helpers that turn a progress fraction into a label and a bar width, on a
 * bare rectangle without a scene or menu.
 */
#include <gtest/gtest.h>

#include "builder/BuilderMenuManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace loopvard::test {
namespace {

TEST(BuilderMenuTicket, PercentTextAndBarWidthFromAFraction) {
    engine::Engine engine(engine::EngineOptions{.seed = 1});
    auto* bar =
        engine::AsRect(engine::GameObject::Create<engine::RectTransform>("Bar")->transform());
    bar->SetSizeDelta({0, 36});
    struct Case {
        float fraction;
        const char* text;
        float width;
    };
    // Width is 128 + 192 * fraction, capped at 320: 0.375 gives 128 + 72 = 200. Text has one
    // decimal, except that 0.9996, which would round to 100.0, already reads "100%".
    const Case cases[] = {
        {0.0f, "0.0%", 128},    {0.005f, "0.5%", 128.96f}, {0.0096f, "1.0%", 129.8432f},
        {0.375f, "37.5%", 200}, {0.5f, "50.0%", 224},      {0.9996f, "100%", 319.9232f},
        {1.0f, "100%", 320},    {1.2f, "100%", 320},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuilderMenuManager::ProgressFloatToString(c.fraction), c.text) << c.fraction;
        BuilderMenuManager::SetTicketProgressBar(bar, c.fraction);
        EXPECT_NEAR(bar->sizeDelta().x, c.width, 0.01f) << c.fraction;
        EXPECT_EQ(bar->sizeDelta().y, 36) << "the height stays";
    }
}

}  // namespace
}  // namespace loopvard::test
