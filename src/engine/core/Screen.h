#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The display as the game sees it, in pixels, y up from the bottom left.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 320.0f;
    Rect safeArea{0, 0, 1080, 1920};
};

// Statics over the current Engine's screen (set by the window backend; a
// headless run keeps the phone-like defaults above).
struct Screen {
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    // Sets size and safe area together (the safe area becomes the full screen).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
};

}  // namespace engine
