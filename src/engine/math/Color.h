/*
 * Two plain colour values, one in floats for arithmetic and one in bytes for compact storage,
 * convert into each other implicitly. The arithmetic exists only on the float type and leaves
 * results unclamped; clamping happens on conversion to bytes.
 */
#pragma once

#include <cstdint>

namespace engine {

// Declared ahead because Color's converting constructor names it before its definition.
struct Color32;

// Linear float colour, each channel nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color(Color32 c);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Slightly warm rather than pure yellow: in bytes it is 255, 235, 4.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    static Color Lerp(Color a, Color b, float t);

    // Alpha is scaled along with the other channels, so halving opaque white gives
    // half-transparent grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Compares channels exactly, with no tolerance for rounding.
    bool operator==(const Color& o) const = default;
};

// 8-bit colour; converts to and from Color by channel / 255 (rounded, clamped).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c);

    bool operator==(const Color32& o) const = default;
};

}  // namespace engine
