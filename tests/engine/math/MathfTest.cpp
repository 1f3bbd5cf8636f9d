/*
 * Checks that smoothing an angle starts the short way round and comes to rest on the target.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfSmoothDampAngle, GoesTheShortWayRoundAndSettles) {
    struct Case {
        float from, to, firstStepSign;
    };
    // 350 to 10 is +20, not -340. -45 and 315 are the same angle, so nothing may move.
    const Case cases[] = {{350, 10, 1}, {10, 350, -1}, {62, 90, 1}, {-45, 315, 0}};
    for (const Case& c : cases) {
        float velocity = 0;
        float angle = c.from;
        const float first = Mathf::SmoothDampAngle(angle, c.to, velocity, 0.25f, 1.0f / 60.0f);
        // The factor makes the product 0 for no movement, whatever Sign gives for 0.
        EXPECT_EQ(Mathf::Sign(first - c.from) * (first != c.from ? 1.0f : 0.0f), c.firstStepSign)
            << c.from << " to " << c.to;
        angle = first;
        for (int frame = 0; frame < 300; ++frame) {
            angle = Mathf::SmoothDampAngle(angle, c.to, velocity, 0.25f, 1.0f / 60.0f);
        }
        EXPECT_NEAR(Mathf::DeltaAngle(angle, c.to), 0.0f, 0.01f) << c.from << " to " << c.to;
    }
}

}  // namespace
}  // namespace engine
