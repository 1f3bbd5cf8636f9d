/*
 * Converts between float and 8-bit colours and blends float ones.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
    // Clamping first keeps the cast in range: 1.2 gives 255, and 0.5 gives 127.5, which rounds to
    // 128.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color Color::Lerp(Color a, Color b, float t) {
    // Clamped, so the blend stays between a and b.
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine
